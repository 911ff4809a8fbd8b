// Whether the viewer takes its phone layout: under a finger, on an element too narrow for the
// tool column and the legend beside the network. The tools then lie in one row along the bottom
// edge and the legend starts folded into one button, so that the network takes most of the
// screen. Decided once, when the viewer starts; the element's class fn-phone carries it to the
// style.
import {coarsePointer} from './page-setup.js';

const NARROW_PX = 600; // an upright phone, or a small tablet's half

export function usePhoneLayout(el) {
  const phone = coarsePointer() && el.clientWidth < NARROW_PX;
  el.classList.toggle('fn-phone', phone);
  return phone;
}
