// Colours, widths and neighbours of a network read by readNetwork, prepared once for drawing and
// hover. readColour reads a CSS colour text to RGBA bytes (or null); scale is the ordinal scale
// that gives each group its colour.
import {adjacency} from './adjacency.js';
import {FALLBACK_LINK_COLOUR} from './colours.js';

// warn(text) hears of links drawn in the fallback colour.
export function prepareNetwork(net, scale, readColour, warn) {
  const {n, m} = net;
  colourGroups(net, scale, readColour);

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
    const text = net.colour[k];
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
  // The colour texts and values now live in the palette and the widths; a million links' texts
  // alone hold some 80 MB.
  net.colour = null;
  net.value = null;
  Object.assign(net, adjacency(n, net.source, net.target));
  net.sizeFactor = sizeFactors(net);
  return net;
}

// Gives each node its group's colour from the ordinal scale (a fresh one), and the legend its
// entries; again whenever the groups take another palette.
export function colourGroups(net, scale, readColour) {
  const n = net.n;
  net.nodeColour = new Array(n);
  net.nodeRGBA = new Uint8Array(4 * n);
  for (let i = 0; i < n; i++) {
    const c = scale(net.groups[i]);
    net.nodeColour[i] = c;
    const rgba = readColour(c) || [0, 0, 0, 255];
    for (let b = 0; b < 4; b++) net.nodeRGBA[4 * i + b] = rgba[b];
  }
  // Colours go by first appearance, as the colour scale gives them; the legend lists the groups
  // in ascending order.
  const colours = new Map(scale.domain().map((g) => [g, scale(g)]));
  if (net.legend) {
    for (const entry of net.legend) entry.colour = colours.get(entry.group);
  } else {
    net.legend = [...colours]
      .map(([group, colour]) => ({group, colour}))
      .sort((a, b) => compareGroups(a.group, b.group));
  }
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

// The CSS colour of link k.
export function linkCSS(net, k) {
  return net.linkPalette[net.linkColourIndex[k]].css;
}
