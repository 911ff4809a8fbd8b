// The pointer: the wheel and a drag of the background zoom and pan (d3.zoom), a drag of a node
// holds it where the pointer is (d3.drag) and pins it where it is dropped, a double click on a
// pinned node lets it go, a node under the pointer is hovered, and a click selects the node
// under it (or, on the background, nothing).
import {screenRadius} from '../render/sizes.js';
import {ZOOM_EXTENT} from './view-address.js';

const HIT_SLACK_PX = 3; // a node is hit this far outside its disc too
export const SETTLE_MS = 300; // a view still this long after zooming gets a full frame

// The node whose disc holds the point (CSS pixels in the element) at transform t, or -1. Nodes
// marked in `hidden` are not there.
export function nodeAt(xy, n, t, px, py, hidden = null) {
  const wx = (px - t.x) / t.k;
  const wy = (py - t.y) / t.k;
  const reach = (screenRadius(t.k) + HIT_SLACK_PX) / t.k;
  let best = -1;
  let bestD = reach * reach;
  for (let i = 0; i < n; i++) {
    if (hidden !== null && hidden[i] === 1) continue;
    const dx = xy[2 * i] - wx;
    const dy = xy[2 * i + 1] - wy;
    const d = dx * dx + dy * dy;
    if (d <= bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

export function interact(view, d3) {
  const top = view.top;
  const toWorld = (px, py) => {
    const t = view.transform;
    return [(px - t.x) / t.k, (py - t.y) / t.k];
  };
  view.zoom = d3
    .zoom()
    .scaleExtent(ZOOM_EXTENT)
    .on('zoom', (event) => {
      view.transform = event.transform;
      if (view.fitting) return;
      if (event.sourceEvent) view.autoFit = false;
      view.address.changed();
      view.zoomedAt = performance.now();
      clearTimeout(view.settleTimer);
      view.settleTimer = setTimeout(() => view.requestFrame(), SETTLE_MS + 20);
      view.requestFrame();
    });
  const drag = d3
    .drag()
    .container(top)
    .subject((event) => {
      const i = view.nodeAt(event.x, event.y);
      if (i < 0) return null;
      // The node follows the pointer from where it is, rather than jump under it.
      const t = view.transform;
      return {i, x: view.xy[2 * i] * t.k + t.x, y: view.xy[2 * i + 1] * t.k + t.y};
    })
    .on('start', (event) => {
      view.autoFit = false;
      view.dragged = event.subject.i;
      view.dragMoved = false;
      view.dragPoint = toWorld(event.x, event.y);
      view.setHover(view.dragged);
      view.send({type: 'drag', i: view.dragged, x: view.dragPoint[0], y: view.dragPoint[1]});
    })
    .on('drag', (event) => {
      view.dragMoved = true;
      view.dragPoint = toWorld(event.x, event.y);
      view.send({type: 'drag', i: view.dragged, x: view.dragPoint[0], y: view.dragPoint[1]});
      view.requestFrame();
    })
    .on('end', () => {
      const [x, y] = view.dragPoint;
      view.explore.dropped(view.dragged, view.dragMoved, x, y);
      view.dragged = -1;
      view.requestFrame();
    });
  // A double click on a pinned node lets it go, and zooms nothing: this listener comes before
  // the zoom's own.
  top.addEventListener('dblclick', (event) => {
    const box = top.getBoundingClientRect();
    const i = view.nodeAt(event.clientX - box.left, event.clientY - box.top);
    if (i < 0 || !view.explore.pins.has(i)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    view.explore.unpin(i);
  });
  d3.select(top).call(drag).call(view.zoom);
  top.addEventListener('pointermove', (event) => {
    if (view.dragged >= 0) return;
    const box = top.getBoundingClientRect();
    view.setHover(view.nodeAt(event.clientX - box.left, event.clientY - box.top));
  });
  // d3 swallows the click that ends a drag or a pan, so a click here is one that moved nothing.
  top.addEventListener('click', (event) => {
    const box = top.getBoundingClientRect();
    view.select(view.nodeAt(event.clientX - box.left, event.clientY - box.top));
  });
  top.addEventListener('pointerleave', () => {
    if (view.dragged < 0) view.setHover(-1);
  });
}
