// Building the viewer's controls: an element with a class, attributes and children.
import {groupText} from '../data/prepare.js';

export function element(tag, attributes = {}, children = []) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === 'text') e.textContent = value;
    else if (name === 'className') e.className = value;
    else e.setAttribute(name, value);
  }
  for (const child of children) e.appendChild(child);
  return e;
}

// A coloured dot, as a group's nodes are drawn.
export function swatch(colour) {
  const s = element('span', {className: 'fn-swatch', 'aria-hidden': 'true'});
  s.style.background = colour;
  return s;
}

export {groupText};

// The text a legend entry is shown by: its group's name where the network names it.
export function entryName(entry) {
  return entry.name ?? groupText(entry.group);
}
