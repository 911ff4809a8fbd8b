// A link's width as the WebGL programs read it: its sign bit set where the link has no arrow head
// (an undirected link of a network that says each link's direction), so that one float a link
// tells both; the link shaders draw its absolute value.
import {drawsArrow} from './sizes.js';

const SIGN = 0x80000000;

// Link k's width with the sign that tells its head.
export function linkWidth(net, k) {
  return drawsArrow(net, k) ? net.width[k] : -net.width[k];
}

// The bits of that width, from bits, the bits of net.width[k].
export function linkWidthBits(net, k, bits) {
  return drawsArrow(net, k) ? bits : (bits | SIGN) >>> 0;
}
