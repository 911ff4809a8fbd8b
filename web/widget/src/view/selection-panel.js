// The panel of the selected node, in the bottom left corner: its name (up to PANEL_NAME_CHARS
// characters), its id where that is not its name, its group, the other columns the network gives
// its nodes as a small table, its number of links and its first neighbours, each of which
// selects that neighbour, with the value and label of the link to it where the network was read
// from more than the two numbered tables.
import {forEachNeighbour} from '../data/adjacency.js';
import {groupName} from '../data/prepare.js';
import {PANEL_NAME_CHARS, shortened} from '../data/shown-name.js';
import {element, swatch} from './dom.js';

export const NEIGHBOURS_LISTED = 50;
const CELL_CHARS = 200; // an attribute's value is shown cut to this many characters

// The links at node i (a link from i to itself once), its distinct neighbours in link order and
// the first link to each.
export function describeNode(net, i) {
  let links = 0;
  const neighbours = [];
  const via = [];
  const seen = new Set();
  forEachNeighbour(net, i, (k, j) => {
    links += net.source[k] === net.target[k] ? 0.5 : 1;
    if (j !== i && !seen.has(j)) {
      seen.add(j);
      neighbours.push(j);
      via.push(k);
    }
  });
  return {links, neighbours, via};
}

// [[column, text]]: the attributes of node i that it has, as shown.
export function nodeAttributes(net, i) {
  const rows = [];
  for (const {name, values} of net.attributes || []) {
    const v = values[i];
    if (v !== null && v !== undefined)
      rows.push([shortened(name, CELL_CHARS), shortened(String(v), CELL_CHARS)]);
  }
  return rows;
}

// How link k is described beside the neighbour it leads to: its value, and its label where it
// has one ("3.5", "3.5, weekly").
export function linkText(net, k) {
  const value = net.value ? String(Number(net.value[k].toPrecision(12))) : '';
  const label = net.linkLabel ? net.linkLabel[k] : null;
  return label ? value + ', ' + shortened(label, CELL_CHARS) : value;
}

function attributeTable(rows) {
  const body = rows.map(([name, value]) =>
    element('tr', {}, [element('th', {scope: 'row', text: name}), element('td', {text: value})]),
  );
  return element('table', {className: 'fn-attributes'}, [element('tbody', {}, body)]);
}

export function buildSelectionPanel(el, view) {
  const panel = element('div', {
    className: 'fn-panel fn-box',
    role: 'region',
    'aria-label': 'Selected node',
    'aria-live': 'polite',
    hidden: '',
  });
  el.appendChild(panel);
  return {
    show(i) {
      panel.replaceChildren();
      panel.hidden = i < 0;
      if (i < 0) return;
      const net = view.net;
      const {links, neighbours, via} = describeNode(net, i);
      const close = element('button', {
        type: 'button',
        className: 'fn-close',
        'aria-label': 'Clear the selection',
        text: '\u00d7',
      });
      close.addEventListener('click', () => view.select(-1));
      panel.append(
        close,
        element('h2', {className: 'fn-name', text: shortened(net.names[i], PANEL_NAME_CHARS)}),
      );
      if (net.ids && net.ids[i] !== net.names[i]) {
        panel.append(element('p', {text: 'Id ' + shortened(net.ids[i], PANEL_NAME_CHARS)}));
      }
      panel.append(
        element('p', {}, [
          swatch(net.nodeColour[i]),
          document.createTextNode('Group ' + groupName(net, net.groups[i])),
        ]),
      );
      const rows = nodeAttributes(net, i);
      if (rows.length) panel.append(attributeTable(rows));
      panel.append(element('p', {text: links + (links === 1 ? ' link' : ' links')}));
      if (!neighbours.length) return;
      const more = neighbours.length - NEIGHBOURS_LISTED;
      panel.append(
        element('p', {
          text:
            neighbours.length +
            (neighbours.length === 1 ? ' neighbour' : ' neighbours') +
            (more > 0 ? ', the first ' + NEIGHBOURS_LISTED + ':' : ':'),
        }),
      );
      const list = element('ul', {className: 'fn-neighbours'});
      // A network read from more than the two numbered tables tells each link's value.
      const described = net.ids || net.linkLabel;
      neighbours.slice(0, NEIGHBOURS_LISTED).forEach((j, at) => {
        const b = element('button', {type: 'button', text: net.shownNames[j]});
        b.addEventListener('click', () => view.choose(j));
        const item = element('li', {}, [b]);
        const text = described ? linkText(net, via[at]) : '';
        if (text)
          item.appendChild(element('span', {className: 'fn-link', text: ' \u2014 ' + text}));
        list.appendChild(item);
      });
      panel.appendChild(list);
    },
  };
}
