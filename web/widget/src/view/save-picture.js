// Saving a picture: the view as it is on screen as a PNG at the screen's resolution (the network
// layer and the names over a white ground), or the whole network as an SVG (./svg-picture.js).
// Each is handed to the browser as a download named after the page's file.
import {pictureFileName} from './file-name.js';
import {drawLegend, legendOf, legendSize, legendSvg} from './picture-legend.js';
import {buildSvg} from './svg-picture.js';
import {nameWidth} from '../render/names.js';

// The legend of the groups shown, for a picture that carries it.
function shownLegend(view) {
  return legendOf(view.net.legend, view.groups.groupOf, view.hidden);
}

export function download(el, blob, name) {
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

// withLegend: whether the picture carries the legend of the groups shown.
export function savePng(view, withLegend = false) {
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
  const legend = withLegend ? shownLegend(view) : null;
  if (legend && legend.entries.length) drawLegend(ctx, legend, view.width, view.dpr);
  out.toBlob((blob) => {
    if (blob) download(view.el, blob, pictureFileName(location.href, document.title, 'png'));
  }, 'image/png');
}

// Returns null, or why the network was not saved.
export function saveSvg(view, withLegend = false) {
  const legend = withLegend ? shownLegend(view) : null;
  const box =
    legend && legend.entries.length
      ? {...legendSize(legend), svgAt: (x, y) => legendSvg(legend, x, y)}
      : null;
  const made = buildSvg({
    legend: box,
    net: view.net,
    xy: view.xy,
    style: view.style,
    mask: view.hidden,
    names: view.net.shownNames,
    title: document.title,
    sizes: view.viewState.sized ? view.net.sizeFactor : null,
    nameWidth: (i) => nameWidth(view.net, view.style, i, view.style.fontSize),
  });
  if (made.refused) return made.refused;
  const blob = new Blob([made.svg], {type: 'image/svg+xml'});
  download(view.el, blob, pictureFileName(location.href, document.title, 'svg'));
  return null;
}
