// The network view: the canvases in the widget element, the frame loop, the layout's messages,
// fitting the network in the element and lighting the hovered or selected node. What the user
// made of the view (transform, hovered, selected, hidden nodes, and the degree filter, pins,
// forces and pause) is held by one ViewState (./view-state.js), which the pointer and the viewer
// change and the view follows; the page address keeps it (./address-keeper.js). The element carries data-nodes and
// data-links (what is drawn) and data-state ("running" while the layout moves, "settled" once it
// rests, "paused"), and a read-only property forceNetwork (./probe.js). The viewer's controls (./viewer.js)
// act on it through select, choose, showGroups, fitView, zoomBy and panBy.
import layoutWorkerSource from 'quenvale:layout-worker';

import {colourReader} from '../data/colours.js';
import {forEachNeighbour} from '../data/adjacency.js';
import {givenPositions} from '../data/given-positions.js';
import {initialPositions} from '../data/initial-positions.js';
import {readNetwork} from '../data/network.js';
import {readStyle} from '../data/options.js';
import {paletteColours} from '../data/palettes.js';
import {colourGroups, drawnSizes, prepareNetwork} from '../data/prepare.js';
import {shownNames} from '../data/shown-name.js';
import {startLayout} from '../layout/start-layout.js';
import {LOW_RES, frameBudget, movingLinks} from '../render/budget.js';
import {drawFirstPicture} from '../render/first-picture.js';
import {makeRenderer} from '../render/make-renderer.js';
import {nameOrder} from '../render/name-grid.js';
import {drawNames, estimatedNameWidth, nameWidth} from '../render/names.js';
import {HOVER_GROWTH, screenRadius} from '../render/sizes.js';
import {drawPinMarks} from '../render/pin-marks.js';
import {fitTransform} from './fit.js';
import {SETTLE_MS, interact, nodeAt} from './interaction.js';
import {AddressKeeper} from './address-keeper.js';
import {eitherMask} from './degree-filter.js';
import {Exploration} from './exploration.js';
import {engineForces} from './forces.js';
import {GroupVisibility} from './group-visibility.js';
import {probe} from './probe.js';
import {ViewState} from './view-state.js';
import {attachViewer} from './viewer.js';
import {warn} from './warn.js';

const FIT_PAD = 8; // CSS pixels kept free around a fitted network
// The first picture of a network of this many links or more is drawn at half resolution, and
// with this many links at most: at the starting places most links lie under the nodes.
const FIRST_PICTURE_LOW_RES_LINKS = 5000;
const FIRST_PICTURE_LINKS = 20000;

function layer(el, tag) {
  const c = document.createElement(tag);
  c.style.cssText = 'position: absolute; left: 0; top: 0; width: 100%; height: 100%;';
  el.appendChild(c);
  return c;
}

export class NetworkView {
  constructor(el, d3) {
    this.el = el;
    this.d3 = d3;
    if (getComputedStyle(el).position === 'static') el.style.position = 'relative';
    el.style.overflow = 'hidden';
    this.frames = 0;
    this.firstFrameMs = null;
    this.rendererFallback = null;
    this.layoutFallback = null;
    Object.defineProperty(el, 'forceNetwork', {configurable: true, get: () => probe(this)});
  }

  clear() {
    this.shown = null;
    if (this.send) this.send({type: 'stop'});
    if (this.renderer) this.renderer.dispose();
    if (this.viewer) this.viewer.detach();
    if (this.address) this.address.stop();
    this.send = this.renderer = this.viewer = this.zoom = null;
    while (this.el.firstChild) this.el.removeChild(this.el.firstChild);
  }

  show(x) {
    this.clear();
    const d3 = this.d3;
    const options = x && typeof x === 'object' ? x.options : undefined;
    const style = (this.style = readStyle(options, d3, warn));
    const net = (this.net = readNetwork(x, style.nodeId, style.groupId));
    if (net.skipped) {
      warn('left out ' + net.skipped + ' link(s) that name a node the node table does not hold');
    }
    if (net.ignored.length) {
      warn('left out what cannot be read of the data block: ' + net.ignored.join(', '));
    }
    // Where the network says each link's direction, that says which links have heads.
    if (net.directed) style.arrows = net.directed.includes(1);
    const readColour = (this.readColour = colourReader(
      document.createElement('canvas').getContext('2d'),
    ));
    prepareNetwork(net, d3.scaleOrdinal(style.palette), readColour, warn);
    net.shownNames = shownNames(net.names);
    this.el.setAttribute('data-nodes', String(net.n));
    this.el.setAttribute('data-links', String(net.m));
    this.el.setAttribute('data-state', 'running');

    this.base = layer(this.el, 'canvas');
    this.top = layer(this.el, 'canvas');
    this.renderer = null;
    this.labels = this.top.getContext('2d');

    // A network that brings its positions opens drawn at them, with the layout paused.
    const given = givenPositions(net, style.distance);
    this.opensPaused = given !== null;
    this.xy = given || initialPositions(net);
    this.xyVersion = 0; // counts changes of the positions, which drawing may cache by
    this.xyDrawn = false;
    this.state = net.n ? 'running' : 'settled';
    this.ticks = 0;
    this.lit = -1;
    this.hoverNodes = null;
    this.groups = new GroupVisibility(net);
    this.dragged = -1;
    this.zoomedAt = -Infinity;
    this.viewState = new ViewState({groups: net.legend.length});
    this.viewer = null;
    this.send = null;
    this.groupMask = null;
    this.explore = new Exploration(net, style, this.viewState);
    this.address = new AddressKeeper(this, warn);
    this.viewState.subscribe((name, value) => this.changed(name, value));
    const wanted = (this.wanted = this.address.read());
    this.explore.begin(wanted);
    this.viewState.setSized(wanted.sized);
    for (const name of ['pictureLegend', 'pngScale', 'palette']) {
      this.viewState.setChoice(name, wanted[name]);
    }
    const hiddenGroups = new Uint8Array(net.legend.length);
    for (const g of wanted.hidden) hiddenGroups[g] = 1;
    this.viewState.setHiddenGroups(hiddenGroups);
    this.applyHidden();
    this.last = {nodes: 0, links: 0, arrows: 0, labels: []};
    this.resize();
    this.showFirstPicture();
    // What can wait starts once the first picture is on the screen.
    const shown = (this.shown = {});
    requestAnimationFrame(() =>
      setTimeout(() => {
        if (this.shown === shown) this.startTheRest();
      }, 0),
    );
  }

  // The starting positions at once (../render/first-picture.js), on a canvas of their own over
  // the renderer's, which is hidden until its first frame is complete: a WebGL context, its
  // shaders and its first draw take longer than the whole picture of a network of 10000 nodes
  // takes the 2D canvas. The names wait for the renderer's first frame: measuring them costs more
  // than the picture of a small network, so the picture is fitted with their estimated widths.
  showFirstPicture() {
    this.first = null;
    if (!this.net.n) return;
    this.fit({estimated: true});
    const canvas = layer(this.el, 'canvas');
    this.el.insertBefore(canvas, this.top);
    // At the resolution of a moving frame's links, and at most half the renderer's where the
    // links are many: a line costs the pixels it covers, and the picture is soon replaced.
    const f = this.frameState();
    const resolution = Math.min(
      f.resolution,
      this.net.m >= FIRST_PICTURE_LOW_RES_LINKS ? LOW_RES : 1,
    );
    canvas.width = Math.max(1, Math.ceil(this.base.width * resolution));
    canvas.height = Math.max(1, Math.ceil(this.base.height * resolution));
    const links = Math.min(FIRST_PICTURE_LINKS, f.sample ? movingLinks(this.net.n) : this.net.m);
    this.last = drawFirstPicture(canvas, this.net, {...f, dpr: f.dpr * resolution}, links);
    this.last.resolution = resolution;
    this.last.labels = [];
    this.firstFrameMs = performance.now();
    this.first = canvas;
    this.base.style.visibility = 'hidden';
  }

  // The drawing worker cannot draw: the page draws on a fresh canvas from now on.
  drawingFailed(why) {
    this.drawingFallback = why;
    warn('drawing on the page: ' + why);
    const fresh = layer(this.el, 'canvas');
    this.el.insertBefore(fresh, this.base);
    this.el.removeChild(this.base);
    this.base = fresh;
    this.renderer = this.makeRenderer({inWorker: false, raster: false});
    this.resize();
    if (this.first) this.base.style.visibility = 'hidden';
    this.rendererFollows();
    this.lit = -1;
    this.hoverNodes = null;
    this.light();
  }

  // A renderer just made takes what the view hides and the sizes it draws nodes at.
  rendererFollows() {
    if (this.viewState.hidden) this.renderer.setHidden(this.viewState.hidden);
    const sizes = drawnSizes(this.net, this.viewState.sized);
    if (sizes) this.renderer.setSizes(sizes);
  }

  // The renderer's first frame is complete: its canvas takes the first picture's place.
  dropFirstPicture() {
    if (!this.first) return;
    this.el.removeChild(this.first);
    this.first = null;
    this.base.style.visibility = '';
  }

  // The renderer, the pointer, the viewer and the layout.
  startTheRest() {
    const {net, d3} = this;
    this.renderer = this.makeRenderer();
    this.rendererFollows();
    this.light();
    interact(this, d3);
    // d3's zoom starts from the transform the first picture was fitted with.
    const {x, y, k} = this.viewState;
    this.fitting = true;
    this.zoom.transform(d3.select(this.top), d3.zoomIdentity.translate(x, y).scale(k));
    this.fitting = false;
    this.viewer = attachViewer(this);
    this.showWanted(this.wanted);
    this.requestFrame();

    const start = {
      type: 'start',
      n: net.n,
      xy: this.xy,
      source: net.source,
      target: net.target,
      ...this.explore.startFields(),
    };
    this.send = startLayout(start, (msg) => this.heard(msg), {
      workerSource: layoutWorkerSource,
      // A drawing worker hears the layout's positions from the layout worker itself.
      drawPort: this.renderer.layoutPort || null,
      warn: (text) => {
        this.layoutFallback = text;
        warn(text);
      },
    });
  }

  // The renderer (../render/make-renderer.js), drawing on this.base, or on a fresh canvas in its
  // place where WebGL cannot be had.
  makeRenderer(allowed) {
    const host = {
      canvas: () => this.base,
      freshCanvas: () => {
        const {width, height} = this.base;
        this.el.removeChild(this.base);
        this.base = layer(this.el, 'canvas');
        this.base.width = width;
        this.base.height = height;
        this.el.insertBefore(this.base, this.top);
        return this.base;
      },
      drawingFailed: (why) => this.drawingFailed(why),
      fellBack: (kind, why) => (this[kind] = why),
      warn,
    };
    return makeRenderer(this.net, this.style, host, allowed);
  }

  // The selection and the part of the network in view of a view read from the page address.
  showWanted(wanted) {
    const hidden = this.viewState.hidden;
    if (wanted.selected >= 0 && !(hidden && hidden[wanted.selected])) this.select(wanted.selected);
    if (wanted.centre) {
      const k = wanted.zoom;
      const [x, y] = wanted.centre;
      this.viewState.setAutoFit(false);
      this.viewState.setTransform({x: this.width / 2 - k * x, y: this.height / 2 - k * y, k});
    }
  }

  // Follows a change of the view state.
  changed(name, value) {
    if (name !== 'hovered') this.address.changed();
    if (this.viewer) this.viewer.explored(name);
    if (name === 'hovered') {
      this.top.style.cursor = value >= 0 ? 'pointer' : 'default';
      this.light();
    } else if (name === 'selected') {
      this.light();
      if (this.viewer) this.viewer.selected(value);
    } else if (name === 'hidden') {
      if (this.renderer) this.renderer.setHidden(value);
      // A view that follows the network fits what is shown now.
      if (this.viewState.autoFit) this.fresh = true;
      if (value && this.viewState.selected >= 0 && value[this.viewState.selected]) this.select(-1);
      if (value && this.viewState.hovered >= 0 && value[this.viewState.hovered]) this.setHover(-1);
      this.requestFrame();
    } else if (name === 'groups') {
      this.groupMask = this.groups.mask(value);
      this.applyHidden();
    } else if (name === 'sized') {
      if (this.renderer) this.renderer.setSizes(drawnSizes(this.net, value));
      if (this.viewState.autoFit) this.fit();
      this.requestFrame();
    } else if (name === 'transform') {
      // A transform set from elsewhere than the pointer reaches d3's zoom too, so that the next
      // wheel or drag starts from it.
      const z = this.d3.zoomTransform(this.top);
      if (this.zoom && (z.x !== value.x || z.y !== value.y || z.k !== value.k)) {
        const t = this.d3.zoomIdentity.translate(value.x, value.y).scale(value.k);
        this.zoom.transform(this.d3.select(this.top), t);
      }
      this.requestFrame();
    } else if (name === 'degree') {
      this.applyHidden();
    } else if (name === 'paused') {
      this.explore.pausedAt = null;
      this.send?.({type: value ? 'pause' : 'resume'});
    } else if (name === 'pinned') {
      this.send?.({type: 'pin', ...value});
      this.requestFrame();
    } else if (name === 'unpinned') {
      this.send?.(value < 0 ? {type: 'unpin-all'} : {type: 'unpin', i: value});
      this.requestFrame();
    } else if (name === 'forces') {
      this.send?.({type: 'forces', ...engineForces(value)});
    } else if (name === 'palette') {
      this.recolour(value);
    }
  }

  // The groups take their colours from palette `name` (../data/palettes.js): the nodes, the
  // legend and the pictures saved from now on.
  recolour(name) {
    const colours = paletteColours(name, this.style.palette);
    colourGroups(this.net, this.d3.scaleOrdinal(colours), this.readColour);
    if (this.renderer) this.renderer.setColours(this.net);
    if (this.viewer) this.viewer.recoloured();
    this.requestFrame();
  }

  // The pointer zoomed or panned the view (byUser: not by a fit or a call).
  zoomed(byUser) {
    if (byUser) this.viewState.setAutoFit(false);
    this.zoomedAt = performance.now();
    clearTimeout(this.settleTimer);
    this.settleTimer = setTimeout(() => this.requestFrame(), SETTLE_MS + 20);
    this.requestFrame();
  }

  // A drag of node i starts, moves or ends at the world point p. The layout hears of it once the
  // node moves, so that a click on a node stirs nothing.
  startDrag(i, p) {
    this.viewState.setAutoFit(false);
    this.dragged = i;
    this.dragMoved = false;
    this.dragPoint = p;
    this.viewState.setHovered(i);
  }

  dragTo(p) {
    this.dragMoved = true;
    this.dragPoint = p;
    this.send({type: 'drag', i: this.dragged, x: p[0], y: p[1]});
    this.requestFrame();
  }

  // A node that was moved stays pinned where it was dropped.
  endDrag() {
    const i = this.dragged;
    if (this.dragMoved) {
      const [x, y] = this.dragPoint;
      this.send({type: 'pin', i, x, y});
      this.viewState.pin(i, x, y);
    }
    this.dragged = -1;
    this.requestFrame();
  }

  // The pointer's zoom behaviour (./interaction.js), through which fits and calls move the view
  // so that the next wheel or drag starts from where they left it.
  useZoom(zoom) {
    this.zoom = zoom;
  }

  heard(msg) {
    if (msg.type !== 'positions') return;
    if (msg.state === 'paused') this.address.changed();
    this.xy = msg.xy;
    this.xyVersion++;
    this.xyDrawn = msg.drawn === true;
    this.ticks = msg.ticks;
    this.pendingState = msg.state;
    this.fresh = true;
    this.requestFrame();
  }

  resize() {
    const w = this.el.clientWidth;
    const h = this.el.clientHeight;
    const dpr = window.devicePixelRatio || 1;
    this.width = w;
    this.height = h;
    this.dpr = dpr;
    // A canvas handed to the drawing worker is sized there, frame by frame.
    const handedOver = this.renderer && this.renderer.remote;
    for (const c of handedOver ? [this.top] : [this.base, this.top]) {
      c.width = Math.max(1, Math.round(w * dpr));
      c.height = Math.max(1, Math.round(h * dpr));
      c.blank = true;
    }
    this.fresh = true;
    this.requestFrame();
  }

  requestFrame() {
    if (this.framePending) return;
    this.framePending = true;
    requestAnimationFrame(() => {
      this.framePending = false;
      this.frame();
    });
  }

  // Fits what is shown (./fit.js) into the part of the element the tool column and the legend
  // leave free (beside them or below them, whichever shows it larger), until the user zooms, pans or drags: the layout of a large network grows well
  // past the element as it spreads. With `estimated`, names count with their estimated widths.
  fit({estimated = false} = {}) {
    const net = this.net;
    const style = this.style;
    const free = this.viewer
      ? this.viewer.freeAreas()
      : [{left: 0, top: 0, right: this.width, bottom: this.height}];
    let fitted = null;
    for (const a of free) {
      const area = {
        left: a.left + FIT_PAD,
        top: a.top + FIT_PAD,
        width: Math.max(1, a.right - a.left - 2 * FIT_PAD),
        height: Math.max(1, a.bottom - a.top - 2 * FIT_PAD),
      };
      const t = fitTransform({
        xy: this.xy,
        n: net.n,
        mask: this.viewState.hidden,
        area,
        sizeFactor: drawnSizes(net, this.viewState.sized),
        names:
          style.nameAlpha > 0
            ? {
                order: nameOrder(net),
                width: (i) => (estimated ? estimatedNameWidth : nameWidth)(net, style, i, 100),
                fontSize: style.fontSize,
              }
            : null,
      });
      if (t && (!fitted || t.k > fitted.k)) fitted = t;
    }
    const t = fitted
      ? this.d3.zoomIdentity.translate(fitted.x, fitted.y).scale(fitted.k)
      : this.d3.zoomIdentity.translate(this.width / 2, this.height / 2);
    if (!this.zoom) {
      this.viewState.setTransform(t);
      return;
    }
    this.fitting = true;
    this.zoom.transform(this.d3.select(this.top), t);
    this.fitting = false;
  }

  /** @returns {import('../contracts.js').FrameState} */
  frameState() {
    const t = this.viewState;
    return {
      xy: this.xy,
      xyVersion: this.xyVersion,
      // Whether the drawing worker had these positions from the layout, whether the view is
      // fitted to them (its frames then wait for the fit), and the node the pointer holds, which
      // it draws where the pointer is.
      xyDrawn: this.xyDrawn,
      fitted: this.viewState.autoFit,
      drag:
        this.dragged >= 0 && this.dragMoved
          ? {i: this.dragged, x: this.dragPoint[0], y: this.dragPoint[1]}
          : null,
      k: t.k,
      tx: t.x,
      ty: t.y,
      width: this.width,
      height: this.height,
      dpr: this.dpr,
      hover: this.lit,
      pointed: this.viewState.hovered,
      hidden: this.viewState.hidden,
      sized: this.viewState.sized,
      obstacles: this.viewer ? this.viewer.obstacles() : [],
      arrows: this.style.arrows,
      opacity: this.style.opacity,
      moving: this.moving(),
      ...frameBudget(this.net.m, this.moving()),
    };
  }

  // While the layout runs, a node is dragged or the view was just zoomed or panned, frames
  // follow each other and the links of a large network may be drawn at a lower cost.
  moving() {
    return (
      this.state === 'running' || this.dragged >= 0 || performance.now() - this.zoomedAt < SETTLE_MS
    );
  }

  frame() {
    if (!this.renderer) return;
    if (
      this.el.clientWidth !== this.width ||
      this.el.clientHeight !== this.height ||
      (window.devicePixelRatio || 1) !== this.dpr
    ) {
      this.resize();
    }
    if (this.dragged >= 0 && this.dragMoved) {
      this.xy[2 * this.dragged] = this.dragPoint[0];
      this.xy[2 * this.dragged + 1] = this.dragPoint[1];
      this.xyVersion++;
    }
    if (this.viewState.autoFit && this.fresh) this.fit();
    this.fresh = false;
    if (this.pendingState && this.pendingState !== this.state) {
      this.state = this.pendingState;
      this.el.setAttribute('data-state', this.state);
    }
    if (!this.net.n) this.el.setAttribute('data-state', (this.state = 'settled'));
    const f = this.frameState();
    const drawn = this.renderer.draw(f);
    drawn.resolution = drawn.resolution ?? f.resolution; // the rasterizer chooses its own
    this.drawLabels(f, drawn);
    this.last = drawn;
    this.frames++;
    if (this.firstFrameMs === null) {
      this.renderer.finish();
      this.firstFrameMs = performance.now();
    }
    if (this.first) this.awaitFirstFrame();
  }

  // The names and the pin marks of frame f over the picture, and what was drawn of them into
  // `drawn`, the frame's record the probe reads.
  drawLabels(f, drawn) {
    const names = drawNames(this.labels, f, this.net, this.style);
    drawn.labels = names.drawn;
    drawn.labelBoxes = names.boxes;
    drawn.labelSize = names.size;
    const pins = this.viewState.pins;
    if (pins.size) drawPinMarks(this.labels, f, pins.keys());
  }

  // Drops the first picture once the renderer's frames are complete, asking without waiting.
  awaitFirstFrame() {
    if (this.firstPending) return;
    this.firstPending = true;
    const poll = () => {
      if (!this.first) {
        this.firstPending = false;
      } else if (this.renderer.frameDone()) {
        this.firstPending = false;
        this.dropFirstPicture();
      } else {
        requestAnimationFrame(poll);
      }
    };
    poll();
  }

  // The node at (px, py), hit `slack` CSS pixels outside its disc too (./interaction.js).
  nodeAt(px, py, slack) {
    return nodeAt(this.xy, this.net.n, this.viewState, px, py, this.viewState.hidden, {
      sizes: drawnSizes(this.net, this.viewState.sized),
      slack,
    });
  }

  setHover(i) {
    this.viewState.setHovered(i);
  }

  // Selects node i (or nothing, for -1): it stays lit with its neighbours until the next click.
  select(i) {
    if (i === this.viewState.selected) this.viewer.selected(i);
    else this.viewState.setSelected(i);
  }

  // Selects node i, shows its group if it was hidden, and brings it to the middle of the view.
  choose(i) {
    this.explore.reveal(i);
    this.viewState.showGroup(this.groups.groupOf[i]);
    this.select(i);
    const k = Math.max(this.viewState.k, 1.5);
    const at = this.d3.zoomIdentity
      .translate(this.width / 2 - k * this.xy[2 * i], this.height / 2 - k * this.xy[2 * i + 1])
      .scale(k);
    this.viewState.setAutoFit(false);
    this.zoom.transform(this.d3.select(this.top), at);
  }

  // Moves the view where it must, so that the nodes listed lie in `area` ({left, top, right,
  // bottom}, CSS pixels of the element) with room for their discs: panned to the middle of the
  // area, and zoomed out where they are spread wider than it.
  keepInView(nodes, area) {
    const t = this.viewState;
    const xy = this.xy;
    let x0 = Infinity;
    let y0 = Infinity;
    let x1 = -Infinity;
    let y1 = -Infinity;
    for (const i of nodes) {
      if (!Number.isFinite(xy[2 * i]) || !Number.isFinite(xy[2 * i + 1])) continue;
      x0 = Math.min(x0, xy[2 * i]);
      x1 = Math.max(x1, xy[2 * i]);
      y0 = Math.min(y0, xy[2 * i + 1]);
      y1 = Math.max(y1, xy[2 * i + 1]);
    }
    const room = FIT_PAD + screenRadius(t.k) * HOVER_GROWTH;
    const width = area.right - area.left - 2 * room;
    const height = area.bottom - area.top - 2 * room;
    if (!(x0 <= x1) || width <= 0 || height <= 0) return;
    const inside =
      x0 * t.k + t.x >= area.left + room &&
      x1 * t.k + t.x <= area.right - room &&
      y0 * t.k + t.y >= area.top + room &&
      y1 * t.k + t.y <= area.bottom - room;
    if (inside) return;
    const k = Math.min(t.k, width / Math.max(x1 - x0, 1e-9), height / Math.max(y1 - y0, 1e-9));
    const at = this.d3.zoomIdentity
      .translate(
        (area.left + area.right) / 2 - (k * (x0 + x1)) / 2,
        (area.top + area.bottom) / 2 - (k * (y0 + y1)) / 2,
      )
      .scale(k);
    this.viewState.setAutoFit(false);
    this.zoom.transform(this.d3.select(this.top), at);
  }

  // Hides the nodes of hidden groups and those the degree filter leaves out, and their links.
  applyHidden() {
    this.viewState.setHidden(eitherMask(this.groupMask, this.explore.degreeMask()));
  }

  fitView() {
    this.viewState.setAutoFit(true);
    this.address.changed();
    this.fit();
    this.requestFrame();
  }

  zoomBy(factor) {
    this.viewState.setAutoFit(false);
    this.zoom.scaleBy(this.d3.select(this.top), factor, [this.width / 2, this.height / 2]);
  }

  // Moves the picture by (dx, dy) CSS pixels.
  panBy(dx, dy) {
    this.viewState.setAutoFit(false);
    const k = this.viewState.k;
    this.zoom.translateBy(this.d3.select(this.top), dx / k, dy / k);
  }

  // Lights the selected node, or else the hovered one, with its neighbours and links.
  light() {
    const i = this.viewState.selected >= 0 ? this.viewState.selected : this.viewState.hovered;
    this.requestFrame();
    // Before the renderer is made, startTheRest lights what the state says.
    if (i === this.lit || !this.renderer) return;
    const r = this.renderer;
    if (this.hoverNodes) r.setEmphasis(this.hoverNodes, 0);
    this.lit = i;
    this.hoverNodes = null;
    const lit = [];
    if (i >= 0) {
      const near = [];
      forEachNeighbour(this.net, i, (k, j) => {
        lit.push(k);
        near.push(j);
      });
      r.setEmphasis(near, 1);
      r.setEmphasis([i], 2);
      near.push(i);
      this.hoverNodes = near;
    }
    this.litLinks = lit;
    r.setLit(lit);
  }
}
