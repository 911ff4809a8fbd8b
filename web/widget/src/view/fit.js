// Fitting what is shown into the view: the largest scale, up to MAX_FIT_SCALE, at which every
// shown node, with the names of the most important ones, lies inside the area the viewer's
// controls leave free, and the translation that centres it there. Nodes grow with the scale,
// names less (../render/sizes.js nameSize), so the fit is found by bisection.
import {MIN_NODE_PX, NODE_RADIUS, nameSize} from '../render/sizes.js';

export const MAX_FIT_SCALE = 4; // a small network fills the view, but its nodes stay modest
const NAMES_FITTED = 2000; // names of at most this many nodes, the most important, are fitted
const NAME_SHARE = 0.5; // names wider than this share of the area at their smallest are not fitted
const NAME_GAP_PX = 4; // a name's gap from its node and its margin, together
const STEPS = 40;

// p: {xy, n, mask (or null), area: {left, top, width, height} in CSS pixels, sizeFactor (or null:
// every node the usual size), names: {order, width(i) at 100 px, fontSize} or null}.
// Returns {k, x, y}, or null where nothing is shown.
export function fitTransform(p) {
  const {xy, n, mask, area, sizeFactor} = p;
  // The nodes' extremes, with their radii in world units: a node's edge is k times these.
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (let i = 0; i < n; i++) {
    if (mask && mask[i]) continue;
    const x = xy[2 * i];
    const y = xy[2 * i + 1];
    if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
    const r = NODE_RADIUS * (sizeFactor ? sizeFactor[i] : 1);
    if (x - r < left) left = x - r;
    if (x + r > right) right = x + r;
    if (y - r < top) top = y - r;
    if (y + r > bottom) bottom = y + r;
  }
  if (!(left <= right)) return null;

  // The names to fit: those that can fit, of the most important nodes shown, with their
  // widths at 100 px, each asked for once (the bisection below tries some forty scales).
  const named = [];
  const widths = [];
  if (p.names) {
    const {order, width, fontSize} = p.names;
    const widest = (NAME_SHARE * area.width * 100) / nameSize(fontSize, 0);
    for (let at = 0; at < order.length && named.length < NAMES_FITTED; at++) {
      const i = order[at];
      if ((mask && mask[i]) || !Number.isFinite(xy[2 * i]) || !Number.isFinite(xy[2 * i + 1])) {
        continue;
      }
      const w = width(i);
      if (w <= widest) {
        named.push(i);
        widths.push(w);
      }
    }
  }

  // The box of what is shown at scale k, in CSS pixels from the world's origin.
  const box = (k) => {
    const b = {
      left: k * left - MIN_NODE_PX,
      right: k * right + MIN_NODE_PX,
      top: k * top - MIN_NODE_PX,
      bottom: k * bottom + MIN_NODE_PX,
    };
    if (named.length) {
      const size = nameSize(p.names.fontSize, k);
      for (let at = 0; at < named.length; at++) {
        const i = named[at];
        const r = Math.max(NODE_RADIUS * (sizeFactor ? sizeFactor[i] : 1) * k, MIN_NODE_PX);
        const x = k * xy[2 * i] + r + NAME_GAP_PX + (widths[at] * size) / 100;
        const y = k * xy[2 * i + 1];
        if (x > b.right) b.right = x;
        if (y - size / 2 - 2 < b.top) b.top = y - size / 2 - 2;
        if (y + size / 2 + 2 > b.bottom) b.bottom = y + size / 2 + 2;
      }
    }
    return b;
  };
  const fits = (b) => b.right - b.left <= area.width && b.bottom - b.top <= area.height;

  let k = MAX_FIT_SCALE;
  if (!fits(box(k))) {
    let lo = Math.log(1e-6);
    let hi = Math.log(MAX_FIT_SCALE);
    for (let s = 0; s < STEPS; s++) {
      const mid = (lo + hi) / 2;
      if (fits(box(Math.exp(mid)))) lo = mid;
      else hi = mid;
    }
    k = Math.exp(lo);
  }
  const b = box(k);
  return {
    k,
    x: area.left + (area.width - (b.right - b.left)) / 2 - b.left,
    y: area.top + (area.height - (b.bottom - b.top)) / 2 - b.top,
  };
}

// Where a fit may put the network, given the boxes ({x, y, w, h} in CSS pixels, or undefined) of
// the tools and the legend in the top right corner: between the two, or below the controls at
// the top; the fit takes the one that shows it larger. The tools are a column in the top left
// corner or, on a phone, a row (wider than high) along the top or bottom edge, whose band the
// network keeps out of. Areas are {left, top, right, bottom}.
export function freeAreas(tools, legend, width, height) {
  const row = tools && tools.w > tools.h;
  const atBottom = row && tools.y + tools.h / 2 > height / 2;
  const bottom = atBottom ? tools.y : height;
  const toolsEnd = tools && !atBottom ? tools.y + tools.h : 0;
  const beside = {
    left: tools && !row ? tools.x + tools.w : 0,
    top: row && !atBottom ? toolsEnd : 0,
    right: legend ? legend.x : width,
    bottom,
  };
  const top = Math.max(toolsEnd, legend ? legend.y + legend.h : 0);
  return [beside, {left: 0, top, right: width, bottom}];
}
