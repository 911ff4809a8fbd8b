// The positions of the nodes as CSV (name,group,x,y) and as JSON, for other tools. Every node is
// written, shown or not, at the layout's own units. In the CSV, a text that a spreadsheet would
// take for a formula (one that starts with =, +, -, @, a tab or a line end) gets a ' in front,
// and every text is quoted, with its quotation marks doubled.
import {groupText} from './dom.js';

const FORMULA = /^[=+\-@\t\r\n]/;

function cell(text) {
  const safe = FORMULA.test(text) ? "'" + text : text;
  return '"' + safe.replace(/"/g, '""') + '"';
}

function coordinate(v) {
  return String(Math.round(v * 100) / 100);
}

// A group as a CSV field: a number as it is, any other value as text, none as nothing.
function groupCell(group) {
  if (group === undefined || group === null) return '';
  if (typeof group === 'number' && Number.isFinite(group)) return String(group);
  return cell(groupText(group));
}

export function positionsCsv(net, xy) {
  const lines = ['name,group,x,y'];
  for (let i = 0; i < net.n; i++) {
    lines.push(
      cell(net.names[i]) +
        ',' +
        groupCell(net.groups[i]) +
        ',' +
        coordinate(xy[2 * i]) +
        ',' +
        coordinate(xy[2 * i + 1]),
    );
  }
  return lines.join('\r\n') + '\r\n';
}

// {"nodes": [{"name", "group", "x", "y"}, ...]}, a node a line.
export function positionsJson(net, xy) {
  const lines = [];
  for (let i = 0; i < net.n; i++) {
    const group = net.groups[i] === undefined ? null : net.groups[i];
    lines.push(
      JSON.stringify({
        name: net.names[i],
        group,
        x: Number(coordinate(xy[2 * i])),
        y: Number(coordinate(xy[2 * i + 1])),
      }),
    );
  }
  return '{"nodes": [\n' + lines.join(',\n') + (lines.length ? '\n' : '') + ']}\n';
}
