// The legend: a box in the top right corner with a swatch and the name of every group, in
// ascending order, scrolling where the groups do not fit. Each group is a button: a click
// hides or shows its nodes and their links, a double click (or a click or Enter with Shift) shows
// that group alone, and "Show all" shows every group again. The list is one stop of Tab (the
// group last gone to, or the first in view); the arrow keys go from group to group. A network may have a group for every node, so only the rows near the part of the list
// in view are made, as it scrolls. On a phone the legend starts folded into its title
// (./legend-fold.js).
import {element, entryName, swatch} from './dom.js';
import {foldButton, foldLegend} from './legend-fold.js';
import {coarsePointer} from './page-setup.js';

// A finger needs rows of 44 pixels, a mouse 24.
const ROW_PX = coarsePointer() ? 44 : 24;
const ROWS_AROUND = 100; // rows made above and below the part in view

// state: the view state, whose hidden groups the rows show and change; folded: whether the
// legend starts folded.
export function buildLegend(el, legend, state, {folded = false} = {}) {
  if (!legend.length) return null;
  const all = element('button', {
    type: 'button',
    text: 'Show all',
    'aria-label': 'Show all groups',
  });
  const rows = element('div', {className: 'fn-rows'});
  rows.style.height = legend.length * ROW_PX + 'px';
  const list = element('div', {className: 'fn-groups', role: 'group', 'aria-label': 'Groups'}, [
    rows,
  ]);
  const longest = legend.reduce((n, entry) => Math.max(n, entryName(entry).length), 0);
  rows.style.width = 'calc(' + Math.min(longest, 40) + 'ch + 24px)';
  const title = folded ? foldButton() : element('span', {text: 'Groups'});
  const box = element('div', {className: 'forceNetwork-legend fn-box'}, [
    element('div', {className: 'fn-head'}, [title, all]),
    list,
  ]);
  let made = {first: 0, last: 0, buttons: []};
  let current = 0; // the group Tab comes to

  // Only one row takes Tab: the current one where it is made, else the first in view.
  function tabStop() {
    const top = Math.floor(list.scrollTop / ROW_PX);
    const inView = Math.min(Math.max(top, made.first), made.last - 1);
    const g = current >= made.first && current < made.last ? current : inView;
    made.buttons.forEach((b, i) => (b.tabIndex = made.first + i === g ? 0 : -1));
  }

  function row(g) {
    const entry = legend[g];
    const name = entryName(entry);
    const b = element(
      'button',
      {
        type: 'button',
        className: 'fn-group',
        'aria-pressed': String(!state.isGroupHidden(g)),
        'aria-label': 'Group ' + name,
        title: 'Click: hide or show. Double click or Shift+click: this group alone.',
      },
      [swatch(entry.colour), document.createTextNode(name)],
    );
    b.style.top = g * ROW_PX + 'px';
    b.style.height = ROW_PX + 'px';
    b.addEventListener('focus', () => {
      current = g;
      tabStop();
    });
    b.addEventListener('click', (event) => {
      apply(() => (event.shiftKey ? state.onlyGroup(g) : state.toggleGroup(g)));
      // After a click of the pointer the keys act on the network again (Space pauses it, not
      // the group); a row pressed from the keyboard keeps the focus.
      if (event.detail > 0) el.focus({preventScroll: true});
    });
    b.addEventListener('dblclick', () => apply(() => state.onlyGroup(g)));
    b.addEventListener('keydown', (event) => {
      const to = {ArrowDown: g + 1, ArrowUp: g - 1, Home: 0, End: legend.length - 1}[event.key];
      if (to === undefined) return;
      event.preventDefault();
      event.stopPropagation();
      focusRow(Math.max(0, Math.min(legend.length - 1, to)));
    });
    return b;
  }

  // Makes the rows around the part of the list in view, where they are not made yet.
  function update() {
    const top = Math.floor(list.scrollTop / ROW_PX);
    const shown = Math.ceil(list.clientHeight / ROW_PX) + 1;
    const first = Math.max(0, top - ROWS_AROUND);
    const last = Math.min(legend.length, top + shown + ROWS_AROUND);
    if (first >= made.first && last <= made.last && made.last > made.first) return;
    const focused = made.buttons.indexOf(document.activeElement);
    const buttons = [];
    for (let g = first; g < last; g++) buttons.push(row(g));
    rows.replaceChildren(...buttons);
    made = {first, last, buttons};
    tabStop();
    const g = focused >= 0 ? made.first + focused : -1;
    if (g >= first && g < last) buttons[g - first].focus({preventScroll: true});
  }

  function focusRow(g) {
    const top = g * ROW_PX;
    if (top < list.scrollTop) list.scrollTop = top;
    else if (top + ROW_PX > list.scrollTop + list.clientHeight) {
      list.scrollTop = top + ROW_PX - list.clientHeight;
    }
    update();
    made.buttons[g - made.first].focus();
  }

  // The rows follow the groups shown and their colours.
  function refresh() {
    made.buttons.forEach((b, at) => {
      b.setAttribute('aria-pressed', String(!state.isGroupHidden(made.first + at)));
      b.firstChild.style.background = legend[made.first + at].colour;
    });
  }

  function apply(change) {
    change();
    refresh();
  }

  all.addEventListener('click', () => apply(() => state.showAllGroups()));
  list.addEventListener('scroll', update, {passive: true});
  el.appendChild(box);
  update();
  if (folded) {
    foldLegend(box, title, [all, list], () => {
      update();
      refresh();
    });
  }
  return {box, refresh};
}
