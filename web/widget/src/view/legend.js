// The legend: a box in the top right corner with a swatch and the name of each group, in order
// of first appearance, up to LEGEND_ROWS of them.
const LEGEND_ROWS = 12;

export function buildLegend(el, legend) {
  if (!legend.length) return;
  const box = document.createElement('div');
  box.className = 'forceNetwork-legend';
  box.style.cssText =
    'position: absolute; top: 6px; right: 6px; padding: 4px 6px; font: 11px sans-serif;' +
    ' color: #333; background: rgba(255,255,255,0.8); border-radius: 3px;' +
    ' pointer-events: none; line-height: 15px;';
  for (const entry of legend.slice(0, LEGEND_ROWS)) {
    const row = document.createElement('div');
    const swatch = document.createElement('span');
    swatch.style.cssText =
      'display: inline-block; width: 10px; height: 10px; margin-right: 5px;' +
      ' border-radius: 50%; vertical-align: -1px;';
    swatch.style.background = entry.colour;
    row.appendChild(swatch);
    row.appendChild(
      document.createTextNode(entry.group === undefined ? '(none)' : String(entry.group)),
    );
    box.appendChild(row);
  }
  if (legend.length > LEGEND_ROWS) {
    const more = document.createElement('div');
    more.textContent = '+ ' + (legend.length - LEGEND_ROWS) + ' more groups';
    box.appendChild(more);
  }
  el.appendChild(box);
}
