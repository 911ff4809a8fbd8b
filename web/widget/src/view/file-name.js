// The name a saved picture gets: the page's title with what no file system takes replaced.

export function pictureFileName(title, extension) {
  const base = String(title || '')
    .replace(/[\x00-\x1f\x7f<>:"/\\|?*]+/g, '-')
    .replace(/\s+/g, ' ')
    .replace(/^[\s.-]+|[\s.-]+$/g, '')
    .slice(0, 120);
  return (base || 'network') + '.' + extension;
}

// The name a saved file gets from the page's own file name (its address's path, the extension
// dropped), or from the title where the address names no file.
export function pageFileName(pathname, title, extension) {
  let base = String(pathname || '').replace(/^.*\//, '');
  try {
    base = decodeURIComponent(base);
  } catch {
    // An address with a broken escape keeps it as it is.
  }
  base = base.replace(/\.[^.]*$/, '');
  return pictureFileName(base || title, extension);
}
