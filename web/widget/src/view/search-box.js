// Finding a node: a field in the top left corner, shown by the key "/" or the magnifier and
// hidden otherwise. Typing lists the first matches by name or id, with the id where it is not the
// name (./name-search.js); choosing one (a click, or
// the arrow keys and Enter) zooms to that node and lights it with its neighbours; Escape clears
// the field, the selection, and hides the field.
import {shortened} from '../data/shown-name.js';
import {element, swatch} from './dom.js';
import {NameIndex} from './name-search.js';

const MATCHES_LISTED = 10;
let serial = 0;

// view: the network view (choose, select, net); el: where the field goes.
export function buildSearchBox(el, view) {
  const id = 'fn-search-' + ++serial;
  const input = element('input', {
    type: 'search',
    placeholder: 'Find a node',
    'aria-label': 'Find a node by name or id',
    role: 'combobox',
    'aria-autocomplete': 'list',
    'aria-expanded': 'false',
    'aria-controls': id,
    autocomplete: 'off',
    spellcheck: 'false',
  });
  const list = element('ul', {id, role: 'listbox', 'aria-label': 'Matching nodes'});
  // Outside the list, which may hold only options.
  const none = element('p', {
    className: 'fn-none',
    role: 'status',
    text: 'No node found',
    hidden: '',
  });
  const box = element('div', {className: 'fn-search fn-box', hidden: ''}, [input, list, none]);
  el.appendChild(box);
  const index = new NameIndex(view.net.names, view.net.ids);
  let found = [];
  let active = -1;

  // Lists the matches; `empty` says whether to tell that there are none.
  function show(matches, empty = true) {
    found = matches;
    active = matches.length ? 0 : -1;
    list.replaceChildren();
    const net = view.net;
    matches.forEach((i, at) => {
      const option = element('li', {id: id + '-' + at, role: 'option', 'aria-selected': 'false'}, [
        swatch(net.nodeColour[i]),
        document.createTextNode(net.shownNames[i]),
      ]);
      if (net.ids && net.ids[i] !== net.names[i]) {
        option.appendChild(element('span', {className: 'fn-id', text: shortened(net.ids[i])}));
      }
      option.addEventListener('mousedown', (event) => event.preventDefault());
      option.addEventListener('click', () => choose(at));
      list.appendChild(option);
    });
    none.hidden = !(!matches.length && input.value && empty);
    input.setAttribute('aria-expanded', String(matches.length > 0));
    mark();
  }

  function mark() {
    list.querySelectorAll('[role=option]').forEach((o, at) => {
      o.setAttribute('aria-selected', String(at === active));
      if (at === active) o.scrollIntoView({block: 'nearest'});
    });
    if (active >= 0) input.setAttribute('aria-activedescendant', id + '-' + active);
    else input.removeAttribute('aria-activedescendant');
  }

  function choose(at) {
    const i = found[at];
    if (i === undefined) return;
    show([], false);
    view.choose(i);
  }

  function clear() {
    input.value = '';
    show([]);
    box.hidden = true;
    view.select(-1);
    view.el.focus();
  }

  input.addEventListener('input', () => show(index.find(input.value, MATCHES_LISTED)));
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      clear();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (!found.length) return;
      active = (active + (event.key === 'ArrowDown' ? 1 : found.length - 1)) % found.length;
      mark();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      choose(active);
    }
    event.stopPropagation();
  });

  return {
    open() {
      box.hidden = false;
      index.prepare();
      input.focus();
      input.select();
    },
    clear,
    get shown() {
      return !box.hidden;
    },
  };
}
