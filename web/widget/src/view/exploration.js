// What the view needs beside its state (./view-state.js) to shape the layout and what is shown:
// the page's own forces and the sliders' ranges, the degree of every node and the mask of the
// degree filter, and what the layout engine is started with.
import {DegreeFilter} from './degree-filter.js';
import {engineForces, forceRanges, pageForces} from './forces.js';

export class Exploration {
  // state: the view's ViewState, whose forces start at the page's.
  constructor(net, style, state) {
    this.state = state;
    this.pageForces = pageForces(style);
    this.ranges = forceRanges(this.pageForces);
    this.filter = new DegreeFilter(net);
    // The step a page opened paused stops at, until the user pauses or resumes the layout.
    this.pausedAt = null;
    this.masked = {degree: 0, mask: null};
    state.setForces(this.pageForces);
  }

  // Takes a view read from the page address, before the layout starts.
  begin(view) {
    const state = this.state;
    state.setForces(view.forces);
    for (const [i, x, y] of view.pins) state.pin(i, x, y);
    state.setPaused(view.pausedAt !== null);
    this.pausedAt = view.pausedAt;
    state.setDegree(view.degree);
  }

  // What the engine's start message carries of it.
  startFields() {
    const state = this.state;
    return {
      ...engineForces(state.forces),
      pins: [...state.pins].map(([i, [x, y]]) => [i, x, y]),
      pauseAt: this.pausedAt,
    };
  }

  // The nodes the degree filter hides, or null.
  degreeMask() {
    const k = this.state.degree;
    if (this.masked.degree !== k) this.masked = {degree: k, mask: this.filter.mask(k)};
    return this.masked.mask;
  }

  setDegree(k) {
    this.state.setDegree(Math.max(0, Math.min(this.filter.max, Math.round(k))));
  }

  // Lowers the degree filter so that node i is shown.
  reveal(i) {
    if (this.filter.degree[i] < this.state.degree) this.setDegree(this.filter.degree[i]);
  }

  setForces(forces) {
    this.state.setForces({...this.state.forces, ...forces});
  }

  resetForces() {
    this.state.setForces(this.pageForces);
  }
}
