// Colours, widths and neighbours of a network read by readNetwork, prepared once for drawing and
// hover. readColour reads a CSS colour text to RGBA bytes (or null); scale is the ordinal scale
// that gives each group its colour.
import {adjacency} from './adjacency.js';
import {FALLBACK_LINK_COLOUR} from './colours.js';

// warn(text) hears of links drawn in the fallback colour.
export function prepareNetwork(net, scale, readColour, warn) {
  const {n, m} = net;
  colourGroups(net, scale, readColour, warn);

  // Links take their colours from a short list: a page has few distinct colour texts.
  const fallback = readColour(FALLBACK_LINK_COLOUR);
  const paletteOf = new Map();
  net.linkPalette = [];
  net.linkColourIndex = new Uint32Array(m);
  net.linkRGBA = new Uint8Array(4 * m);
  net.width = new Float32Array(m);
  let badColour = null;
  let badCount = 0;
  for (let k = 0; k < m; k++) {
    // A link with no colour given is drawn in the page's own.
    const text = net.colour[k] ?? FALLBACK_LINK_COLOUR;
    let c = paletteOf.get(text);
    if (c === undefined) {
      const rgba = readColour(text);
      c = net.linkPalette.length;
      net.linkPalette.push({
        rgba: rgba || fallback,
        css: 'rgb(' + (rgba || fallback).slice(0, 3).join(',') + ')',
        bad: !rgba,
      });
      paletteOf.set(text, c);
    }
    const entry = net.linkPalette[c];
    if (entry.bad) {
      if (!badCount) badColour = text;
      badCount++;
    }
    net.linkColourIndex[k] = c;
    // Byte by byte: a typed array's set() from a list costs more than the rest of the loop.
    for (let b = 0; b < 4; b++) net.linkRGBA[4 * k + b] = entry.rgba[b];
    const w = Math.sqrt(net.value[k]);
    net.width[k] = w > 0 ? w : 0;
  }
  if (badCount) {
    warn(
      badCount +
        ' link(s) have a colour that is not a CSS colour (such as ' +
        JSON.stringify(badColour) +
        ') and are drawn grey',
    );
  }
  // The colour texts now live in the palette; a million links' texts alone hold some 80 MB. The
  // values stay, for the panel of a link's node.
  net.colour = null;
  Object.assign(net, adjacency(n, net.source, net.target));
  net.sizeFactor = sizeFactors(net);
  net.givenSize = givenSizeFactors(net.sizes);
  return net;
}

// Gives each node its group's colour from the ordinal scale (a fresh one), or its own where the
// data block gives it one, and the legend its entries; again whenever the groups take another
// palette. warn(text), where given, hears of own colours the browser cannot read.
export function colourGroups(net, scale, readColour, warn = null) {
  const n = net.n;
  net.nodeColour = new Array(n);
  net.nodeRGBA = new Uint8Array(4 * n);
  let badNodeColour = null;
  let badNodes = 0;
  for (let i = 0; i < n; i++) {
    const c = scale(net.groups[i]);
    const own = net.colours && net.colours[i] !== null ? readColour(net.colours[i]) : null;
    if (net.colours && net.colours[i] !== null && !own) {
      if (!badNodes) badNodeColour = net.colours[i];
      badNodes++;
    }
    net.nodeColour[i] = own ? cssOf(own) : c;
    const rgba = own || readColour(c) || [0, 0, 0, 255];
    for (let b = 0; b < 4; b++) net.nodeRGBA[4 * i + b] = rgba[b];
  }
  if (badNodes && warn) {
    warn(
      badNodes +
        ' node(s) have a colour that is not a CSS colour (such as ' +
        JSON.stringify(badNodeColour) +
        ') and are drawn in their group colour',
    );
  }
  // Colours go by first appearance, as the colour scale gives them; the legend lists the groups
  // in ascending order, by the names the block gives them.
  const colours = new Map(scale.domain().map((g) => [g, scale(g)]));
  if (net.legend) {
    for (const entry of net.legend) entry.colour = colours.get(entry.group);
  } else {
    net.legend = [...colours]
      .map(([group, colour]) => ({group, colour, name: groupName(net, group)}))
      .sort((a, b) => compareGroups(a.group, b.group));
  }
}

// The name a group is shown by: the one the data block gives its number, else the value itself.
export function groupName(net, group) {
  const named = net.groupNames && net.groupNames.get(group);
  return named !== undefined ? named : groupText(group);
}

// The text a group value is shown by.
export function groupText(group) {
  return group === undefined ? '(none)' : String(group);
}

// "#rrggbb", or "rgba(...)" for a colour that is not opaque.
function cssOf(rgba) {
  if (rgba[3] === 255)
    return '#' + ((1 << 24) | (rgba[0] << 16) | (rgba[1] << 8) | rgba[2]).toString(16).slice(1);
  return (
    'rgba(' + rgba.slice(0, 3).join(',') + ',' + Math.round((rgba[3] / 255) * 1000) / 1000 + ')'
  );
}

// Numbers in ascending order, then texts (numbers within them as numbers), then what is neither.
export function compareGroups(a, b) {
  const rank = (g) => (typeof g === 'number' ? 0 : typeof g === 'string' ? 1 : 2);
  if (rank(a) !== rank(b)) return rank(a) - rank(b);
  if (rank(a) === 0) return a - b;
  return rank(a) === 1 ? a.localeCompare(b, undefined, {numeric: true}) : 0;
}

// SIZE_RANGE: how much smaller and larger than usual a node sized by its links is drawn.
export const SIZE_RANGE = [0.5, 4];

// How much larger each node is drawn when nodes are sized by their links: the square root of its
// number of links against the mean number, so that a node of the mean size keeps the usual one.
function sizeFactors(net) {
  const factor = new Float32Array(net.n);
  const mean = net.n ? (2 * net.m) / net.n : 0;
  for (let i = 0; i < net.n; i++) {
    const links = net.firstIncident[i + 1] - net.firstIncident[i];
    const f = mean > 0 ? Math.sqrt(links / mean) : 1;
    factor[i] = Math.min(Math.max(f, SIZE_RANGE[0]), SIZE_RANGE[1]);
  }
  return factor;
}

// How much larger than usual each node is drawn by the sizes the data block gives (null where it
// gives none): by its size against the largest, so that the largest is drawn SIZE_RANGE[1]
// times the usual size, and never below SIZE_RANGE[0]; a node with no size is drawn as usual.
function givenSizeFactors(sizes) {
  if (!sizes) return null;
  let largest = 0;
  for (const s of sizes) if (s > largest) largest = s;
  if (!(largest > 0)) return null;
  const factor = new Float32Array(sizes.length);
  for (let i = 0; i < sizes.length; i++) {
    const f = (SIZE_RANGE[1] * sizes[i]) / largest;
    factor[i] = Number.isNaN(f) ? 1 : Math.max(f, SIZE_RANGE[0]);
  }
  return factor;
}

// How much larger than usual each node is drawn, or null for all alike: by its number of links
// where the view sizes nodes so, else by the sizes the data block gives.
export function drawnSizes(net, byLinks) {
  return byLinks ? net.sizeFactor : net.givenSize || null;
}

// The CSS colour of link k.
export function linkCSS(net, k) {
  return net.linkPalette[net.linkColourIndex[k]].css;
}
