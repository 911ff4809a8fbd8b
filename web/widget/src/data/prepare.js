// Colours, widths and neighbours of a network read by readNetwork, prepared once for drawing and
// hover. readColour reads a CSS colour text to RGBA bytes (or null); scale is the ordinal scale
// that gives each group its colour.
import {adjacency} from './adjacency.js';
import {FALLBACK_LINK_COLOUR} from './colours.js';

// warn(text) hears of links drawn in the fallback colour.
export function prepareNetwork(net, scale, readColour, warn) {
  const {n, m} = net;
  net.nodeColour = new Array(n);
  net.nodeRGBA = new Uint8Array(4 * n);
  for (let i = 0; i < n; i++) {
    const c = scale(net.groups[i]);
    net.nodeColour[i] = c;
    net.nodeRGBA.set(readColour(c) || [0, 0, 0, 255], 4 * i);
  }
  net.legend = scale.domain().map((g) => ({group: g, colour: scale(g)}));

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
    net.linkRGBA.set(entry.rgba, 4 * k);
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
  Object.assign(net, adjacency(n, net.source, net.target));
  return net;
}

// The CSS colour of link k.
export function linkCSS(net, k) {
  return net.linkPalette[net.linkColourIndex[k]].css;
}
