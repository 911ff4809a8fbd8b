// The legend folded into its title, on a phone: one button, "Groups", that opens and closes the
// rest of the legend as a disclosure (aria-expanded says which), by a tap, Enter or Space;
// Escape inside the open legend folds it again. While folded, the rest is out of the document,
// so that none of it takes a Tab stop, a tap or a place on the screen.
import {element} from './dom.js';

export function foldButton() {
  return element('button', {type: 'button', className: 'fn-fold', 'aria-expanded': 'false'}, [
    document.createTextNode('Groups'),
    element('span', {className: 'fn-chevron', 'aria-hidden': 'true', text: '\u25be'}),
  ]);
}

// parts: the elements folded away, each put back as the last child of its parent, in order;
// opened() runs once they are back.
export function foldLegend(box, button, parts, opened) {
  const places = parts.map((part) => [part, part.parentNode]);
  const set = (open) => {
    button.setAttribute('aria-expanded', String(open));
    box.classList.toggle('fn-folded', !open);
    for (const [part, parent] of places) {
      if (open) parent.appendChild(part);
      else part.remove();
    }
    if (open) opened();
  };
  button.addEventListener('click', () => set(button.getAttribute('aria-expanded') !== 'true'));
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || button.getAttribute('aria-expanded') !== 'true') return;
    event.stopPropagation();
    set(false);
    button.focus();
  });
  set(false);
}
