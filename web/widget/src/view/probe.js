// What the last frame drew, for automation: the element's read-only property forceNetwork.
// A fresh frozen object on every read.
export function probe(view) {
  const last = view.last || {labels: []};
  const state = view.viewState;
  return Object.freeze({
    renderer: view.renderer ? view.renderer.kind : null,
    // Why the 2D canvas draws instead of WebGL, or null.
    rendererFallback: view.rendererFallback,
    // Why the layout runs on the page instead of in a worker, or null.
    layoutFallback: view.layoutFallback,
    nodes: last.nodes,
    links: last.links,
    arrows: last.arrows,
    resolution: last.resolution,
    labels: last.labels.slice(),
    // The boxes of the names drawn ({text, x, y, w, h, bold} in CSS pixels, with a margin of
    // 2 pixels) and their size.
    labelBoxes: (last.labelBoxes || []).map(({text, x, y, w, h, bold}) => ({
      text,
      x,
      y,
      w,
      h,
      bold,
    })),
    labelSize: last.labelSize,
    labelFont: view.style ? view.style.fontFamily : null,
    hovered: state ? state.hovered : -1,
    selected: state ? state.selected : -1,
    // How many nodes the hidden groups hold.
    hiddenNodes: state && state.hidden ? state.hidden.reduce((a, b) => a + b, 0) : 0,
    // What the user made of the layout: paused, the degree filter, the forces, the pins.
    paused: state ? state.paused : false,
    degree: state ? state.degree : 0,
    forces: state && state.forces ? {...state.forces} : null,
    pins: state ? [...state.pins].map(([i, [x, y]]) => [i, x, y]) : [],
    // Frames the renderer drew (in the drawing worker, those it drew of the frames asked for).
    frames: view.renderer && view.renderer.remote ? view.renderer.framesDrawn : view.frames,
    // Whether a worker draws the network, and why one does not where it was asked to.
    drawnInWorker: Boolean(view.renderer && view.renderer.remote),
    drawingFallback: view.drawingFallback || null,
    // Where the rasterizer draws: what its last frame cost ({bandMs, frameMs}), else null.
    frameCost: (view.renderer && view.renderer.frameCost) || null,
    ticks: view.ticks,
    firstFrameMs: view.firstFrameMs,
    scale: state ? state.k : 1,
    nodeColours: view.net ? view.net.nodeColour.slice() : [],
    // Where node i was drawn, in CSS pixels from the element's top left corner.
    screenPosition(i) {
      const t = view.viewState;
      return {x: view.xy[2 * i] * t.k + t.x, y: view.xy[2 * i + 1] * t.k + t.y};
    },
    // Draws a frame now and reads back the colour of the network layer at a CSS pixel (a Promise
    // of it where a worker draws).
    pixel(px, py) {
      view.renderer.draw(view.frameState());
      return view.renderer.pixel(Math.round(px * view.dpr), Math.round(py * view.dpr));
    },
  });
}
