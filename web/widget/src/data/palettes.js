// The palettes groups may take their colours from: the one the data block names (by default the
// twenty-colour scheme, whose colours come in pairs of a dark and a light tone, so that the first
// two groups are two blues), and one whose first colours lie far apart: the scheme's ten dark
// tones, then its ten light ones.
import {CATEGORY20} from './colours.js';

export const PALETTES = ['page', 'distinct'];
export const PALETTE_LABELS = {page: "The page's colours", distinct: 'Colours far apart'};

export const DISTINCT20 = [
  ...CATEGORY20.filter((_, i) => i % 2 === 0),
  ...CATEGORY20.filter((_, i) => i % 2 === 1),
];

// The colours of palette `name`; pageColours: those the data block names.
export function paletteColours(name, pageColours) {
  return name === 'distinct' ? DISTINCT20 : pageColours;
}
