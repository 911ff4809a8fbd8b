// The name a saved picture gets: the page's title with what no file system takes replaced.

export function pictureFileName(title, extension) {
  const base = String(title || '')
    .replace(/[\x00-\x1f\x7f<>:"/\\|?*]+/g, '-')
    .replace(/\s+/g, ' ')
    .replace(/^[\s.-]+|[\s.-]+$/g, '')
    .slice(0, 120);
  return (base || 'network') + '.' + extension;
}
