// The positions of the nodes as CSV (number,id,name,group,x,y) and as JSON, for other tools and
// for the converter to read back, matching nodes by id. Every node is written, shown or not, at
// the layout's own units, with its number (from 1, in the order of the data block: names may
// repeat) and its id (its number where the network gives no ids). In the CSV, a text that a spreadsheet would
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

// Node i's id as written.
function idOf(net, i) {
  return net.ids ? net.ids[i] : String(i + 1);
}

export function positionsCsv(net, xy) {
  const lines = ['number,id,name,group,x,y'];
  for (let i = 0; i < net.n; i++) {
    lines.push(
      i +
        1 +
        ',' +
        cell(idOf(net, i)) +
        ',' +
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

// {"nodes": [{"number", "id", "name", "group", "x", "y"}, ...]}, a node a line.
export function positionsJson(net, xy) {
  const lines = [];
  for (let i = 0; i < net.n; i++) {
    const group = net.groups[i] === undefined ? null : net.groups[i];
    lines.push(
      JSON.stringify({
        number: i + 1,
        id: idOf(net, i),
        name: net.names[i],
        group,
        x: Number(coordinate(xy[2 * i])),
        y: Number(coordinate(xy[2 * i + 1])),
      }),
    );
  }
  return '{"nodes": [\n' + lines.join(',\n') + (lines.length ? '\n' : '') + ']}\n';
}
