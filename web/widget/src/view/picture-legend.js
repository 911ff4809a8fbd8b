// The legend a saved picture can carry: the groups shown (those not hidden that have a node
// shown), each with its swatch and name, in the legend's order; past MAX_ENTRIES, a line says how
// many more there are. The PNG draws it in the top right corner as the page shows it; the SVG
// puts it to the right of the network.
import {entryName} from './dom.js';
import {xmlText} from './svg-picture.js';

export const MAX_ENTRIES = 40;
const FONT_PX = 12;
const ROW = 17;
const PAD = 6;
const SWATCH = 5; // radius
const NAME_CHARS = 40;
const CHAR_WIDTH = 0.6; // an estimate, in font sizes

// {entries: [{name, colour}], more}: the groups shown. groupOf: the legend entry of each node;
// mask: the nodes hidden, or null.
export function legendOf(legend, groupOf, mask) {
  const shown = new Uint8Array(legend.length);
  for (let i = 0; i < groupOf.length; i++) {
    if (groupOf[i] >= 0 && !(mask && mask[i])) shown[groupOf[i]] = 1;
  }
  const all = [];
  legend.forEach((entry, g) => {
    if (!shown[g]) return;
    const name = entryName(entry);
    all.push({
      name: name.length > NAME_CHARS ? name.slice(0, NAME_CHARS) + '\u2026' : name,
      colour: entry.colour,
    });
  });
  return {entries: all.slice(0, MAX_ENTRIES), more: Math.max(0, all.length - MAX_ENTRIES)};
}

function lines(legend) {
  const rows = legend.entries.map((e) => ({text: e.name, colour: e.colour}));
  if (legend.more) rows.push({text: 'and ' + legend.more + ' more', colour: null});
  return rows;
}

// The legend's box size in CSS pixels (or world units, for the SVG).
export function legendSize(legend) {
  const rows = lines(legend);
  const longest = rows.reduce((n, r) => Math.max(n, r.text.length), 6);
  return {
    width: Math.ceil(2 * PAD + 2 * SWATCH + 6 + longest * FONT_PX * CHAR_WIDTH),
    height: 2 * PAD + ROW * (rows.length + 1),
  };
}

// The legend as SVG elements, its box's top left corner at (x, y).
export function legendSvg(legend, x, y) {
  const {width, height} = legendSize(legend);
  const out = [
    `<g class="legend" font-family="sans-serif" font-size="${FONT_PX}" dominant-baseline="middle">\n`,
    `<rect x="${x}" y="${y}" width="${width}" height="${height}" rx="4" fill="#fff" fill-opacity="0.9" stroke="#ccc"/>\n`,
    `<text x="${x + PAD}" y="${y + PAD + ROW / 2}" fill="#555">Groups</text>\n`,
  ];
  lines(legend).forEach((row, r) => {
    const cy = y + PAD + ROW * (r + 1.5);
    if (row.colour) {
      out.push(
        `<circle cx="${x + PAD + SWATCH}" cy="${cy}" r="${SWATCH}" fill="${xmlText(row.colour)}"/>\n`,
      );
    }
    out.push(
      `<text x="${x + PAD + 2 * SWATCH + 6}" y="${cy}" fill="#222">${xmlText(row.text)}</text>\n`,
    );
  });
  out.push('</g>\n');
  return out.join('');
}

// Draws the legend in the top right corner of a 2D canvas of the given CSS width, at `scale`
// device pixels a CSS pixel.
export function drawLegend(ctx, legend, width, scale) {
  const size = legendSize(legend);
  const x = width - size.width - 6;
  const y = 6;
  ctx.save();
  ctx.setTransform(scale, 0, 0, scale, 0, 0);
  ctx.globalAlpha = 1;
  ctx.fillStyle = 'rgba(255,255,255,0.9)';
  ctx.strokeStyle = '#ccc';
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.rect(x + 0.5, y + 0.5, size.width, size.height);
  ctx.fill();
  ctx.stroke();
  ctx.font = FONT_PX + 'px sans-serif';
  ctx.textBaseline = 'middle';
  ctx.fillStyle = '#555';
  ctx.fillText('Groups', x + PAD, y + PAD + ROW / 2);
  lines(legend).forEach((row, r) => {
    const cy = y + PAD + ROW * (r + 1.5);
    if (row.colour) {
      ctx.fillStyle = row.colour;
      ctx.beginPath();
      ctx.arc(x + PAD + SWATCH, cy, SWATCH, 0, 2 * Math.PI);
      ctx.fill();
    }
    ctx.fillStyle = '#222';
    ctx.fillText(row.text, x + PAD + 2 * SWATCH + 6, cy);
  });
  ctx.restore();
}
