// What the user made of the layout and of what is shown, beyond zoom, selection and groups: the
// layout paused or running, the pinned nodes, the degree filter and the forces. Each change is
// passed to the layout engine and told to those listening (the controls, the page address).
import {DegreeFilter} from './degree-filter.js';
import {engineForces, forceRanges, pageForces} from './forces.js';

export class Exploration {
  // send(msg) speaks to the layout engine.
  constructor(net, style, send) {
    this.send = send;
    this.pageForces = pageForces(style);
    this.ranges = forceRanges(this.pageForces);
    this.forces = {...this.pageForces};
    this.paused = false;
    this.pausedAt = null; // the step a page opened paused stops at
    this.pins = new Map(); // node -> [x, y], in the order pinned
    this.filter = new DegreeFilter(net);
    this.degree = 0;
    this.degreeMask = null;
    this.listeners = [];
  }

  // f(what) hears of each change: 'paused', 'pins', 'degree' or 'forces'.
  listen(f) {
    this.listeners.push(f);
  }

  changed(what) {
    for (const f of this.listeners) f(what);
  }

  // What the engine's start message carries of it.
  startFields() {
    return {
      ...engineForces(this.forces),
      pins: [...this.pins].map(([i, [x, y]]) => [i, x, y]),
      pauseAt: this.pausedAt,
    };
  }

  // Takes a view read from the page address, before the layout starts.
  begin(view) {
    this.forces = {...view.forces};
    for (const [i, x, y] of view.pins) this.pins.set(i, [x, y]);
    this.pausedAt = view.pausedAt;
    this.paused = view.pausedAt !== null;
    this.degree = view.degree;
    this.degreeMask = this.filter.mask(this.degree);
  }

  setPaused(paused) {
    if (paused === this.paused) return;
    this.paused = paused;
    this.pausedAt = null;
    this.send({type: paused ? 'pause' : 'resume'});
    this.changed('paused');
  }

  // A node let go after a drag: one that was moved stays where it was dropped; one that was
  // only clicked goes back to its pin, or to the layout.
  dropped(i, moved, x, y) {
    if (moved) this.pin(i, x, y);
    else if (this.pins.has(i))
      this.send({type: 'pin', i, x: this.pins.get(i)[0], y: this.pins.get(i)[1]});
    else this.send({type: 'release', i});
  }

  pin(i, x, y) {
    this.pins.delete(i);
    this.pins.set(i, [x, y]);
    this.send({type: 'pin', i, x, y});
    this.changed('pins');
  }

  unpin(i) {
    if (!this.pins.delete(i)) return;
    this.send({type: 'unpin', i});
    this.changed('pins');
  }

  unpinAll() {
    if (!this.pins.size) return;
    this.pins.clear();
    this.send({type: 'unpin-all'});
    this.changed('pins');
  }

  // Sets some of the forces ({repulsion, length, strength}); the layout warms again.
  setForces(forces) {
    this.forces = {...this.forces, ...forces};
    this.send({type: 'forces', ...engineForces(this.forces)});
    this.changed('forces');
  }

  resetForces() {
    this.setForces(this.pageForces);
  }

  setDegree(k) {
    k = Math.max(0, Math.min(this.filter.max, Math.round(k)));
    if (k === this.degree) return;
    this.degree = k;
    this.degreeMask = this.filter.mask(k);
    this.changed('degree');
  }

  // Lowers the degree filter so that node i is shown.
  reveal(i) {
    if (this.filter.degree[i] < this.degree) this.setDegree(this.filter.degree[i]);
  }
}
