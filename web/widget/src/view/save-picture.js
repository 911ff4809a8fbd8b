// Saving a picture: the view as it is on screen as a PNG (the network layer and the names over a
// white ground) at the screen's resolution, or drawn anew at 2 or 4 times it, or the whole network
// as an SVG (./svg-picture.js). Each is handed to the browser as a download named after the
// page's file.
import {drawnSizes} from '../data/prepare.js';
import {pictureFileName} from './file-name.js';
import {drawLegend, legendOf, legendSize, legendSvg} from './picture-legend.js';
import {buildSvg} from './svg-picture.js';
import {CanvasRenderer} from '../render/canvas-renderer.js';
import {drawNames, nameWidth} from '../render/names.js';

// The longest side of a PNG, in pixels: past it, the scale is lowered to fit.
const MAX_PNG_SIDE = 16384;

// The legend of the groups shown, for a picture that carries it.
function shownLegend(view) {
  return legendOf(view.net.legend, view.groups.groupOf, view.viewState.hidden);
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

// withLegend: whether the picture carries the legend of the groups shown; scale: the picture's
// pixels a pixel of the screen.
export function savePng(view, withLegend = false, scale = 1) {
  const f = view.frameState();
  const dpr = Math.min(f.dpr * scale, MAX_PNG_SIDE / Math.max(view.width, view.height, 1));
  const out = document.createElement('canvas');
  out.width = Math.max(1, Math.round(view.width * dpr));
  out.height = Math.max(1, Math.round(view.height * dpr));
  const ctx = out.getContext('2d');
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, out.width, out.height);
  if (scale === 1) {
    // A WebGL canvas keeps its picture only until it is shown: draw it again and copy it at once.
    view.renderer.draw(f);
    ctx.drawImage(view.base, 0, 0);
    ctx.drawImage(view.top, 0, 0);
  } else {
    drawSharp(view, out, {...f, dpr, moving: false, sample: false, resolution: 1});
  }
  const legend = withLegend ? shownLegend(view) : null;
  if (legend && legend.entries.length) drawLegend(ctx, legend, view.width, dpr);
  out.toBlob((blob) => {
    if (blob) download(view.el, blob, pictureFileName(location.href, document.title, 'png'));
  }, 'image/png');
}

// The view drawn anew into `out` at frame f's resolution: the network by the 2D canvas renderer,
// whatever draws the screen, then the names, placed for the picture, where no control lies.
function drawSharp(view, out, f) {
  const layer = () => {
    const c = document.createElement('canvas');
    c.width = out.width;
    c.height = out.height;
    return c;
  };
  const network = layer();
  const renderer = new CanvasRenderer(network);
  renderer.prepare(view.net);
  renderer.setHidden(view.viewState.hidden);
  renderer.setSizes(drawnSizes(view.net, view.viewState.sized));
  renderer.setLit(view.litLinks || []);
  renderer.draw(f);
  const names = layer();
  drawNames(names.getContext('2d'), {...f, obstacles: []}, view.net, view.style);
  const ctx = out.getContext('2d');
  ctx.drawImage(network, 0, 0);
  ctx.drawImage(names, 0, 0);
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
    mask: view.viewState.hidden,
    names: view.net.shownNames,
    title: document.title,
    sizes: drawnSizes(view.net, view.viewState.sized),
    nameWidth: (i) => nameWidth(view.net, view.style, i, view.style.fontSize),
  });
  if (made.refused) return made.refused;
  const blob = new Blob([made.svg], {type: 'image/svg+xml'});
  download(view.el, blob, pictureFileName(location.href, document.title, 'svg'));
  return null;
}
