// The legend: a box in the top right corner with a swatch and the name of every group, in order
// of first appearance, scrolling where the groups do not fit. Each group is a button: a click
// hides or shows its nodes and their links, a double click (or a click or Enter with Shift) shows
// that group alone, and "Show all" shows every group again.
import {element, groupText, swatch} from './dom.js';

// groups: a GroupVisibility; show(mask) hands the nodes to hide to the view.
export function buildLegend(el, legend, groups, show) {
  if (!legend.length) return null;
  const all = element('button', {
    type: 'button',
    text: 'Show all',
    'aria-label': 'Show all groups',
  });
  const list = element('div', {className: 'fn-groups', role: 'group', 'aria-label': 'Groups'});
  const box = element('div', {className: 'forceNetwork-legend fn-box'}, [
    element('div', {className: 'fn-head'}, [element('span', {text: 'Groups'}), all]),
    list,
  ]);
  const buttons = legend.map((entry, g) => {
    const name = groupText(entry.group);
    const b = element(
      'button',
      {
        type: 'button',
        className: 'fn-group',
        'aria-pressed': 'true',
        'aria-label': 'Group ' + name,
        title: 'Click: hide or show. Double click or Shift+click: this group alone.',
      },
      [swatch(entry.colour), document.createTextNode(name)],
    );
    b.addEventListener('click', (event) => {
      apply(event.shiftKey ? groups.only(g) : groups.toggle(g));
    });
    b.addEventListener('dblclick', () => apply(groups.only(g)));
    list.appendChild(b);
    return b;
  });
  all.addEventListener('click', () => apply(groups.showAll()));
  const refresh = () => {
    buttons.forEach((b, g) => b.setAttribute('aria-pressed', String(!groups.isHidden(g))));
  };
  function apply(mask) {
    show(mask);
    refresh();
  }
  el.appendChild(box);
  return {box, refresh};
}
