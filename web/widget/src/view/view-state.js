// What the user has made of the view: the transform (x, y, k: a world point p is drawn at
// p * k + (x, y) CSS pixels) and whether it follows the layout (autoFit: fitted to what is shown
// until the user zooms, pans or drags), the hovered and the selected node (-1 for none), the
// hidden groups (one byte a legend entry, 1 for hidden) and the hidden nodes (one byte a node, 1
// for hidden, or null for none: those of hidden groups and those the degree filter leaves out),
// whether nodes are sized by their links, and what the user made of the layout: the degree
// filter (nodes with fewer links are hidden), the pinned nodes, the forces and whether the layout
// is paused. It is changed only through its methods; each change that changes something is told
// to every subscriber as (name, value). It holds the choices of how pictures are saved and
// groups coloured too (./picture-choices.js).
import {DEFAULT_CHOICES} from './picture-choices.js';

export class ViewState {
  // groups: the number of the legend's entries.
  constructor({groups = 0} = {}) {
    this.x = 0;
    this.y = 0;
    this.k = 1;
    this.autoFit = true;
    this.hiddenGroups = new Uint8Array(groups);
    this.hovered = -1;
    this.selected = -1;
    this.hidden = null;
    this.sized = DEFAULT_CHOICES.sized; // nodes drawn by the square root of their number of links
    this.degree = 0;
    this.pins = new Map(); // node -> [x, y], in the order pinned
    this.forces = null; // {repulsion, length, strength} (./forces.js)
    this.paused = false;
    // How pictures are saved and groups coloured: the legend in saved pictures, the PNG's scale
    // (./picture-choices.js) and the groups' palette (../data/palettes.js).
    this.pictureLegend = DEFAULT_CHOICES.pictureLegend;
    this.pngScale = DEFAULT_CHOICES.pngScale;
    this.palette = DEFAULT_CHOICES.palette;
    this.listeners = new Set();
  }

  // Calls listener(name, value) after each change; returns the function that stops it.
  subscribe(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  tell(name, value) {
    for (const listener of [...this.listeners]) listener(name, value);
  }

  setTransform({x, y, k}) {
    if (x === this.x && y === this.y && k === this.k) return;
    this.x = x;
    this.y = y;
    this.k = k;
    this.tell('transform', {x, y, k});
  }

  setAutoFit(on) {
    if (on === this.autoFit) return;
    this.autoFit = on;
    this.tell('autoFit', on);
  }

  setHovered(i) {
    if (i === this.hovered) return;
    this.hovered = i;
    this.tell('hovered', i);
  }

  setSelected(i) {
    if (i === this.selected) return;
    this.selected = i;
    this.tell('selected', i);
  }

  setHidden(mask) {
    if (mask === this.hidden) return;
    this.hidden = mask;
    this.tell('hidden', mask);
  }

  isGroupHidden(g) {
    return this.hiddenGroups[g] === 1;
  }

  // Hides the groups marked in `hidden` (one byte or boolean a legend entry) and shows the rest;
  // told as ('groups', hiddenGroups).
  setHiddenGroups(hidden) {
    const now = this.hiddenGroups;
    let same = true;
    for (let g = 0; g < now.length; g++) same &&= now[g] === (hidden[g] ? 1 : 0);
    if (same) return;
    for (let g = 0; g < now.length; g++) now[g] = hidden[g] ? 1 : 0;
    this.tell('groups', now);
  }

  toggleGroup(g) {
    const hidden = this.hiddenGroups.slice();
    hidden[g] ^= 1;
    this.setHiddenGroups(hidden);
  }

  // Shows group g alone.
  onlyGroup(g) {
    const hidden = new Uint8Array(this.hiddenGroups.length).fill(1);
    hidden[g] = 0;
    this.setHiddenGroups(hidden);
  }

  showAllGroups() {
    this.setHiddenGroups(new Uint8Array(this.hiddenGroups.length));
  }

  // Shows group g, where it is hidden (g < 0: a node of no legend entry, always shown).
  showGroup(g) {
    if (g < 0 || !this.hiddenGroups[g]) return;
    const hidden = this.hiddenGroups.slice();
    hidden[g] = 0;
    this.setHiddenGroups(hidden);
  }

  setSized(on) {
    if (on === this.sized) return;
    this.sized = on;
    this.tell('sized', on);
  }

  setDegree(k) {
    if (k === this.degree) return;
    this.degree = k;
    this.tell('degree', k);
  }

  // Pins node i at (x, y), or moves its pin there; told as ('pinned', {i, x, y}).
  pin(i, x, y) {
    const was = this.pins.get(i);
    if (was && was[0] === x && was[1] === y) return;
    this.pins.delete(i);
    this.pins.set(i, [x, y]);
    this.tell('pinned', {i, x, y});
  }

  // Lets go of node i, or of every node for -1; told as ('unpinned', i).
  unpin(i) {
    if (i < 0 ? !this.pins.size : !this.pins.delete(i)) return;
    if (i < 0) this.pins.clear();
    this.tell('unpinned', i);
  }

  setForces(forces) {
    const f = this.forces;
    if (
      f &&
      f.repulsion === forces.repulsion &&
      f.length === forces.length &&
      f.strength === forces.strength
    ) {
      return;
    }
    this.forces = {...forces};
    this.tell('forces', this.forces);
  }

  setPaused(paused) {
    if (paused === this.paused) return;
    this.paused = paused;
    this.tell('paused', paused);
  }

  // Sets one of the picture choices: 'pictureLegend', 'pngScale' or 'palette'.
  setChoice(name, value) {
    if (value === this[name]) return;
    this[name] = value;
    this.tell(name, value);
  }

  // The transform as a plain object.
  get transform() {
    return {x: this.x, y: this.y, k: this.k};
  }

  // The world point drawn at CSS pixel (px, py).
  toWorld(px, py) {
    return [(px - this.x) / this.k, (py - this.y) / this.k];
  }
}
