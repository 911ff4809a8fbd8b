// The choices of how pictures are saved and groups coloured, which the view state holds and the
// page address keeps: the scales a PNG is saved at (times the screen's pixels), the palettes
// (../data/palettes.js), and what a page opens with. Touches no DOM.
import {PALETTES} from '../data/palettes.js';

export const PNG_SCALES = [1, 2, 4];
export {PALETTES};

export const DEFAULT_CHOICES = {pictureLegend: true, pngScale: 1, palette: 'page', sized: false};

// The scale after `scale`, round to the first.
export function nextPngScale(scale) {
  return PNG_SCALES[(PNG_SCALES.indexOf(scale) + 1) % PNG_SCALES.length];
}

// How the page address keeps each choice (./view-address.js): its key there and the values it
// takes, each written as its text.
const flag = (v) => (v ? '1' : '0');
/** @type {Record<string, {key: string, values: readonly any[], text: (v: any) => string}>} */
export const CHOICE_FIELDS = {
  sized: {key: 'sized', values: [false, true], text: flag},
  pictureLegend: {key: 'legend', values: [true, false], text: flag},
  palette: {key: 'palette', values: PALETTES, text: String},
  pngScale: {key: 'png', values: PNG_SCALES, text: String},
};
