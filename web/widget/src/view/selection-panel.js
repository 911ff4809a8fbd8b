// The panel of the selected node, in the bottom left corner: its name (up to PANEL_NAME_CHARS
// characters), its group, its number of links and the names of its first neighbours, each of
// which selects that neighbour.
import {forEachNeighbour} from '../data/adjacency.js';
import {PANEL_NAME_CHARS, shortened} from '../data/shown-name.js';
import {element, groupText, swatch} from './dom.js';

export const NEIGHBOURS_LISTED = 50;

// The links at node i (a link from i to itself once) and its distinct neighbours in link order.
export function describeNode(net, i) {
  let links = 0;
  const neighbours = [];
  const seen = new Set();
  forEachNeighbour(net, i, (k, j) => {
    links += net.source[k] === net.target[k] ? 0.5 : 1;
    if (j !== i && !seen.has(j)) {
      seen.add(j);
      neighbours.push(j);
    }
  });
  return {links, neighbours};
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
      const {links, neighbours} = describeNode(net, i);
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
        element('p', {}, [
          swatch(net.nodeColour[i]),
          document.createTextNode('Group ' + groupText(net.groups[i])),
        ]),
        element('p', {text: links + (links === 1 ? ' link' : ' links')}),
      );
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
      for (const j of neighbours.slice(0, NEIGHBOURS_LISTED)) {
        const b = element('button', {type: 'button', text: net.shownNames[j]});
        b.addEventListener('click', () => view.choose(j));
        list.appendChild(element('li', {}, [b]));
      }
      panel.appendChild(list);
    },
  };
}
