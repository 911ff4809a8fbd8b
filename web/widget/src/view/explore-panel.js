// The panel that shapes the view, opened from the tool column: a slider that hides nodes with
// fewer links than it says (with the count of nodes shown), sliders for the forces with "Reset",
// the pinned nodes with "Unpin all", the palette the groups take their colours from, and saving
// the positions. Every change applies at once.
import {shownCount} from './degree-filter.js';
import {element} from './dom.js';
import {PALETTES, PALETTE_LABELS} from '../data/palettes.js';

let serial = 0;

function slider(label, range, value, format) {
  const id = 'fn-explore-' + ++serial;
  const input = element('input', {
    id,
    'aria-label': label,
    type: 'range',
    min: String(range.min),
    max: String(range.max),
    step: String(range.step),
  });
  input.value = String(value);
  const shown = element('output', {className: 'fn-value', for: id});
  const row = element('label', {for: id}, [document.createTextNode(label), shown]);
  const set = (v, text = format(v)) => {
    input.value = String(v);
    shown.textContent = text;
    input.setAttribute('aria-valuetext', text);
  };
  set(value);
  return {row, input, set};
}

function button(text, label, action) {
  const b = element('button', {type: 'button', text, 'aria-label': label});
  b.addEventListener('click', action);
  return b;
}

// view: the network view (explore, viewState, net); actions: {close(), saveCsv(), saveJson()}.
export function buildExplorePanel(el, view, actions) {
  const explore = view.explore;
  const state = view.viewState;
  const n = view.net.n;
  const heading = element('h2', {text: 'Shape the view'});
  const close = button('\u00d7', 'Close the panel', actions.close);
  close.className = 'fn-close';

  const degree = slider(
    'Nodes with at least this many links',
    {min: 0, max: explore.filter.max, step: 1},
    state.degree,
    String,
  );
  degree.input.addEventListener('input', () => explore.setDegree(Number(degree.input.value)));
  const shown = element('p', {className: 'fn-note', 'aria-live': 'polite'});

  const r = explore.ranges;
  const forces = {
    repulsion: slider('Repulsion', r.repulsion, state.forces.repulsion, String),
    length: slider('Link length', r.length, state.forces.length, String),
    strength: slider('Link strength', r.strength, state.forces.strength, (v) => '\u00d7' + v),
  };
  for (const [name, s] of Object.entries(forces)) {
    s.input.addEventListener('input', () => explore.setForces({[name]: Number(s.input.value)}));
  }
  const reset = button('Reset', "Reset the forces to the page's own", () => explore.resetForces());
  const pausedNote = element('p', {className: 'fn-note'});

  const paletteId = 'fn-explore-' + ++serial;
  const palette = element(
    'select',
    {id: paletteId},
    PALETTES.map((name) => element('option', {value: name, text: PALETTE_LABELS[name]})),
  );
  palette.addEventListener('change', () => state.setChoice('palette', palette.value));

  const pinned = element('span');
  const unpin = button('Unpin all', 'Unpin all nodes', () => state.unpin(-1));

  const box = element(
    'div',
    {className: 'fn-explore fn-box', role: 'region', 'aria-label': 'Shape the view', hidden: ''},
    [
      close,
      heading,
      element('h3', {text: 'Filter by degree'}),
      degree.row,
      degree.input,
      shown,
      element('h3', {text: 'Forces'}),
      ...Object.values(forces).flatMap((s) => [s.row, s.input]),
      element('div', {className: 'fn-row'}, [reset]),
      pausedNote,
      element('h3', {text: 'Pinned nodes'}),
      element('div', {className: 'fn-row'}, [pinned, unpin]),
      element('h3', {text: 'Colours'}),
      element('label', {for: paletteId, text: 'Group colours'}),
      palette,
      element('h3', {text: 'Positions'}),
      element('div', {className: 'fn-row'}, [
        button('Save CSV', 'Save CSV of the positions', actions.saveCsv),
        button('Save JSON', 'Save JSON of the positions', actions.saveJson),
      ]),
    ],
  );
  box.id = 'fn-explore-panel-' + ++serial;
  // Escape closes the panel, from any of its controls.
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation();
    actions.close();
  });
  el.appendChild(box);

  function refresh() {
    degree.set(state.degree);
    const count = shownCount(state.hidden, n);
    shown.textContent = count + ' of ' + n + (n === 1 ? ' node shown' : ' nodes shown');
    for (const [name, s] of Object.entries(forces)) s.set(state.forces[name]);
    pausedNote.textContent = state.paused
      ? 'The layout is paused: resume it to see the forces act.'
      : '';
    const pins = state.pins.size;
    pinned.textContent = pins
      ? pins + (pins === 1 ? ' node pinned' : ' nodes pinned')
      : 'None: drag a node to pin it';
    unpin.disabled = !pins;
    palette.value = state.palette;
  }
  refresh();

  return {
    box,
    refresh,
    get shown() {
      return !box.hidden;
    },
    show(on) {
      box.hidden = !on;
      if (on) {
        refresh();
        degree.input.focus();
      }
    },
  };
}
