// Whether the viewer takes its phone layout: under a finger, on an element too narrow for the
// tool column and the legend beside the network. The tools then lie in a row along the bottom
// edge (two where they do not fit in one) and the legend starts folded into one button, so that
// the network takes most of the screen. Decided once, when the viewer starts; the element's
// class fn-phone carries it to the style.
import {coarsePointer} from './page-setup.js';

const NARROW_PX = 600; // an upright phone, or a small tablet's half
const GAP_PX = 6; // between the boxes, and from the edge

export function usePhoneLayout(el) {
  const phone = coarsePointer() && el.clientWidth < NARROW_PX;
  el.classList.toggle('fn-phone', phone);
  return phone;
}

// The panels that open at the bottom open above the row of tools, however high it is: its
// height is carried to the style as --fn-above-tools.
export function keepAboveTools(el, tools) {
  const follow = () =>
    el.style.setProperty('--fn-above-tools', tools.offsetHeight + 2 * GAP_PX + 'px');
  follow();
  if (typeof ResizeObserver === 'function') new ResizeObserver(follow).observe(tools);
}

// Off a phone, the tool column runs down the left edge and the node's panel opens at its foot:
// the panel is held below the column, however tall the column is, as --fn-below-tools.
export function keepBelowTools(el, tools) {
  const follow = () =>
    el.style.setProperty('--fn-below-tools', tools.offsetTop + tools.offsetHeight + GAP_PX + 'px');
  follow();
  if (typeof ResizeObserver === 'function') new ResizeObserver(follow).observe(tools);
}
