// The name a saved picture gets: the page's own file name with the picture's extension
// (lesmis.htm gives lesmis.png), or, for a page with no file name (served as "/"), its title;
// what no file system takes is replaced.

function clean(text) {
  return String(text || '')
    .replace(/[\x00-\x1f\x7f<>:"/\\|?*]+/g, '-')
    .replace(/\s+/g, ' ')
    .replace(/^[\s.-]+|[\s.-]+$/g, '')
    .slice(0, 120);
}

// The last part of the page's address, decoded, without its extension; or '' where it has none.
export function pageBaseName(address) {
  let path;
  try {
    path = new URL(address).pathname;
  } catch {
    return '';
  }
  let last = path.slice(path.lastIndexOf('/') + 1);
  try {
    last = decodeURIComponent(last);
  } catch {
    // a name that is not UTF-8 is kept as it was written
  }
  return last.replace(/\.[^.]*$/, '');
}

export function pictureFileName(address, title, extension) {
  return (clean(pageBaseName(address)) || clean(title) || 'network') + '.' + extension;
}

// The title a page's tab shows: the page's file name, then the page's own title, so that the tabs
// of several networks tell them apart (lesmis.htm reads "lesmis - User-Interface Interactive
// Network"). A page with no file name, or whose title says it already, keeps its title.
export function tabTitle(address, title) {
  const base = pageBaseName(address)
    .replace(/[\x00-\x1f\x7f]+/g, ' ')
    .trim();
  if (!base || title === base || title.startsWith(base + TITLE_JOIN)) return title;
  return title ? base + TITLE_JOIN + title : base;
}

const TITLE_JOIN = ' \u2013 ';
