// Saving a picture: the view as it is on screen as a PNG at the screen's resolution (the network
// layer and the names over a white ground), or the whole network as an SVG (./svg-picture.js).
// Each is handed to the browser as a download named after the page's file.
import {pictureFileName} from './file-name.js';
import {buildSvg} from './svg-picture.js';

function download(el, blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.style.display = 'none';
  el.appendChild(a);
  a.click();
  el.removeChild(a);
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

export function savePng(view) {
  // A WebGL canvas keeps its picture only until it is shown: draw it again and copy it at once.
  const f = view.frameState();
  view.renderer.draw(f);
  const out = document.createElement('canvas');
  out.width = view.base.width;
  out.height = view.base.height;
  const ctx = out.getContext('2d');
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, out.width, out.height);
  ctx.drawImage(view.base, 0, 0);
  ctx.drawImage(view.top, 0, 0);
  out.toBlob((blob) => {
    if (blob) download(view.el, blob, pictureFileName(location.href, document.title, 'png'));
  }, 'image/png');
}

// Returns null, or why the network was not saved.
export function saveSvg(view) {
  const made = buildSvg({
    net: view.net,
    xy: view.xy,
    style: view.style,
    mask: view.hidden,
    names: view.net.shownNames,
    title: document.title,
    sizes: view.viewState.sized ? view.net.sizeFactor : null,
  });
  if (made.refused) return made.refused;
  const blob = new Blob([made.svg], {type: 'image/svg+xml'});
  download(view.el, blob, pictureFileName(location.href, document.title, 'svg'));
  return null;
}
