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

// The pointer changes the view's state (view.viewState) and asks the view for drags and frames;
// it writes none of the view's fields.
export function interact(view, d3) {
  const top = view.top;
  const state = view.viewState;
  const at = (event) => {
    const box = top.getBoundingClientRect();
    return view.nodeAt(event.clientX - box.left, event.clientY - box.top);
  };
  view.zoom = d3
    .zoom()
    .scaleExtent(ZOOM_EXTENT)
    .on('zoom', (event) => {
      const {x, y, k} = event.transform;
      state.setTransform({x, y, k});
      if (!view.fitting) view.zoomed(Boolean(event.sourceEvent));
    });
  const drag = d3
    .drag()
    .container(top)
    .subject((event) => {
      const i = view.nodeAt(event.x, event.y);
      return i < 0 ? null : {i, x: event.x, y: event.y};
    })
    .on('start', (event) => view.startDrag(event.subject.i, state.toWorld(event.x, event.y)))
    .on('drag', (event) => view.dragTo(state.toWorld(event.x, event.y)))
    .on('end', () => view.endDrag());
  // A double click on a pinned node lets it go, and zooms nothing: this listener comes before
  // the zoom's own.
  top.addEventListener('dblclick', (event) => {
    const i = at(event);
    if (i < 0 || !state.pins.has(i)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    state.unpin(i);
  });
  d3.select(top).call(drag).call(view.zoom);
  top.addEventListener('pointermove', (event) => {
    if (view.dragged < 0) state.setHovered(at(event));
  });
  // d3 swallows the click that ends a drag or a pan, so a click here is one that moved nothing.
  top.addEventListener('click', (event) => view.select(at(event)));
  top.addEventListener('pointerleave', () => {
    if (view.dragged < 0) state.setHovered(-1);
  });
}
