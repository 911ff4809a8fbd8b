// Colours: the twenty-colour category scheme groups take their colours from, and the reading of
// CSS colour texts into RGBA bytes.

// The scheme named by "colourScale"; groups take its colours in the order in which they first
// appear in the node table.
export const CATEGORY20 = [
  '#1f77b4',
  '#aec7e8',
  '#ff7f0e',
  '#ffbb78',
  '#2ca02c',
  '#98df8a',
  '#d62728',
  '#ff9896',
  '#9467bd',
  '#c5b0d5',
  '#8c564b',
  '#c49c94',
  '#e377c2',
  '#f7b6d2',
  '#7f7f7f',
  '#c7c7c7',
  '#bcbd22',
  '#dbdb8d',
  '#17becf',
  '#9edae5',
];

// Links whose colour is not a CSS colour are drawn in this one.
export const FALLBACK_LINK_COLOUR = '#999999';

// Reads CSS colour texts to RGBA bytes through a 2D context, which knows every colour the
// browser knows. A text the context rejects gives null.
export function colourReader(context) {
  const cache = new Map();
  return function (text) {
    if (typeof text !== 'string') return null;
    if (cache.has(text)) return cache.get(text);
    context.fillStyle = '#010203';
    context.fillStyle = text;
    const first = context.fillStyle;
    context.fillStyle = '#030201';
    context.fillStyle = text;
    const rgba = first === context.fillStyle ? parseCanonicalColour(first) : null;
    cache.set(text, rgba);
    return rgba;
  };
}

// A context reports a colour as "#rrggbb" or "rgba(r, g, b, a)".
export function parseCanonicalColour(text) {
  if (text.charAt(0) === '#') {
    const v = parseInt(text.slice(1), 16);
    return [(v >> 16) & 255, (v >> 8) & 255, v & 255, 255];
  }
  const parts = text
    .replace(/[^0-9.,]/g, '')
    .split(',')
    .map(Number);
  const a = Number.isFinite(parts[3]) ? parts[3] : 1;
  return [parts[0], parts[1], parts[2], Math.round(a * 255)];
}
