// The drawing options of the data block's x.options, each read as the value it must be, with a
// usable value where the page holds something else. Nothing from the data is ever run:
// linkWidth and colourScale are recognised texts, not code.
import {CATEGORY20} from './colours.js';

// The one linkWidth text pages are written with; any other text also gets the square root.
export const SQRT_WIDTH_TEXT = 'function(d) { return Math.sqrt(d.value)}';

export function finiteOr(v, fallback) {
  return typeof v === 'number' && Number.isFinite(v) ? v : fallback;
}

// The ranges the widget draws the typed options within. The data block keeps what was typed;
// past these, the layout collapses every node onto one point or spreads them past what a float
// holds, and a name covers the view. A number beyond a range is read as its nearest end.
export const OPTION_BOUNDS = {
  charge: [-10000, 0], // Network Size 0 to 10000: a page cannot ask nodes to attract
  distance: [0, 10000], // Link Length
  fontSize: [4, 64], // Node Name Size, in pixels at scale 1
  opacity: [0, 1],
};

function clamp(v, [lo, hi]) {
  return v < lo ? lo : v > hi ? hi : v;
}

// A JSON number (infinite where the text was too large for a double) bounded to range, or
// fallback for anything else.
export function bounded(v, range, fallback) {
  return typeof v === 'number' && !Number.isNaN(v) ? clamp(v, range) : fallback;
}

// A CSS font list for the names: the family asked for (only letters, digits, blanks, "_" and
// "-" kept), then the generic family it belongs to, which also stands in for "Sans Serif".
export function readFontFamily(v) {
  const family = typeof v === 'string' ? v.replace(/[^A-Za-z0-9 _-]/g, '').trim() : '';
  const generic = /sans|arial|helvetica|verdana/i.test(family) ? 'sans-serif' : 'serif';
  return (family ? '"' + family + '", ' : '') + generic;
}

// The colours of a scheme d3 has under the name the text gives ("d3.scaleOrdinal(d3.schemeX)"),
// or the twenty-colour scheme.
export function readPalette(text, d3) {
  const name = typeof text === 'string' && /scheme(\w+)/.exec(text);
  if (name && name[1] !== 'Category20' && d3) {
    const scheme = d3['scheme' + name[1]];
    if (Array.isArray(scheme) && scheme.length && scheme.every((c) => typeof c === 'string')) {
      return scheme;
    }
  }
  return CATEGORY20;
}

// warn(text) hears of an option the widget cannot follow.
export function readStyle(o, d3, warn) {
  o = o && typeof o === 'object' ? o : {};
  if (o.linkWidth !== undefined && o.linkWidth !== SQRT_WIDTH_TEXT) {
    warn(
      'linkWidth ' +
        JSON.stringify(o.linkWidth) +
        ' is not a known width; links are drawn with the square root of their value',
    );
  }
  const b = OPTION_BOUNDS;
  // A name size of 0 or less is no size at all: the default, not the smallest.
  const size = typeof o.fontSize === 'number' && o.fontSize > 0 ? o.fontSize : 12;
  return {
    charge: bounded(o.charge, b.charge, -30),
    distance: bounded(o.linkDistance, b.distance, 30),
    arrows: o.arrows === 1 || o.arrows === true,
    fontSize: bounded(size, b.fontSize, 12),
    fontFamily: readFontFamily(o.fontFamily),
    opacity: bounded(o.opacity, b.opacity, 1),
    nameAlpha: bounded(o.opacityNoHover, b.opacity, 0),
    palette: readPalette(o.colourScale, d3),
    nodeId: typeof o.NodeID === 'string' ? o.NodeID : 'name',
    groupId: typeof o.Group === 'string' ? o.Group : 'group',
  };
}
