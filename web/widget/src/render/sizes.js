// Sizes and fades the renderers, the names and the pointer share. World units are those of the
// layout; a frame's scale k turns them into CSS pixels.
import {drawnSizes} from '../data/prepare.js';

export const NODE_RADIUS = 6; // world units
export const HOVER_GROWTH = 1.8; // the node under the pointer is drawn this much larger
export const MIN_NODE_PX = 1.5; // far out, nodes stay visible dots
export const LINK_ALPHA = 0.6;
export const DIM_LINK_ALPHA = 0.08; // links and nodes away from the hovered node fade
export const DIM_NODE_ALPHA = 0.25;
// Arrow heads are as long as ARROW_PER_WIDTH times their link's drawn width in CSS pixels, at
// least ARROW_FLOOR_PX, which keeps them readable on thin links, and at most ARROW_CAP_PX; and
// never longer than the radius of the node they point at, so that the heads around a hub stay
// within its size. Their half width is ARROW_SIDE times their length.
export const ARROW_PER_WIDTH = 3;
export const ARROW_FLOOR_PX = 5;
export const ARROW_CAP_PX = 12;
export const ARROW_SIDE = 0.45;
export const ARROW_MIN_PX = 3; // device pixels: arrow heads shorter than this are not drawn

// The length in CSS pixels of the arrow head of a link drawn widthPx wide into a node of
// radiusPx.
export function arrowLength(widthPx, radiusPx) {
  return Math.min(Math.max(ARROW_PER_WIDTH * widthPx, ARROW_FLOOR_PX), ARROW_CAP_PX, radiusPx);
}

// The same, as GLSL over two floats.
export function arrowLengthGlsl(widthPx, radiusPx) {
  const f = (v) => v.toFixed(2);
  return `min(min(max(${f(ARROW_PER_WIDTH)} * ${widthPx}, ${f(ARROW_FLOOR_PX)}), ${f(ARROW_CAP_PX)}), ${radiusPx})`;
}

// A node's radius in CSS pixels at scale k.
export function screenRadius(k) {
  return Math.max(NODE_RADIUS * k, MIN_NODE_PX);
}

// Node i's radius in CSS pixels at scale k; with `sized`, grown by the square root of its number
// of links, else by the size the network gives it, if any (../data/prepare.js drawnSizes).
export function nodeScreenRadius(net, i, k, sized) {
  const sizes = drawnSizes(net, sized);
  return sizes ? Math.max(NODE_RADIUS * sizes[i] * k, MIN_NODE_PX) : screenRadius(k);
}

// Names stay readable whatever the zoom: they grow and shrink with the cube root of the scale,
// from the page's name size at scale 1, and never below MIN_NAME_PX (or the page's size, if that
// is smaller) nor above MAX_NAME_GROWTH times the page's size.
export const MIN_NAME_PX = 9;
export const MAX_NAME_GROWTH = 1.5;
export function nameSize(fontSize, k) {
  const s = fontSize * Math.cbrt(k);
  return Math.min(Math.max(s, Math.min(fontSize, MIN_NAME_PX)), fontSize * MAX_NAME_GROWTH);
}

// Whether link k of a network (or a scene made of it) has an arrow head where arrows are drawn:
// every link, but where the network says each link's direction, the directed ones.
export function drawsArrow(links, k) {
  return !links.directed || links.directed[k] === 1;
}

// Whether arrow heads are drawn in a frame that asks for them.
export function arrowsShown(f, links) {
  const longest = arrowLength(ARROW_CAP_PX, screenRadius(f.k));
  return Boolean(f.arrows && links > 0 && longest * f.dpr >= ARROW_MIN_PX);
}

// The alpha of links in a frame: faded while a node is hovered.
export function linkAlpha(f) {
  return f.hover >= 0 ? DIM_LINK_ALPHA : LINK_ALPHA;
}

export const MAX_LINE_BUCKETS = 256; // past this many colours and widths, thin links go one by one
export const LINE_LIMIT_PX = 1.5; // links at most this wide, in device pixels, are drawn as lines

// The alpha of a line of a link `width` wide whose colour's alpha byte is alphaByte, in frame f
// at the links' alpha: a line thinner than a device pixel is fainter. A line standing for `ink`
// links (those a sample left out) carries their ink, as far as a line of full width would.
export function lineAlpha(width, alphaByte, f, alpha, ink = 1) {
  return ((alpha * alphaByte) / 255) * Math.min(1, width * f.k * f.dpr * ink);
}
