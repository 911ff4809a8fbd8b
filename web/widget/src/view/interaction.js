// The pointer: the wheel and a drag of the background zoom and pan (d3.zoom), a drag of a node
// holds it where the pointer is (d3.drag) and pins it where it is dropped, a double click on a
// pinned node lets it go, a node under the pointer is hovered, and a click (or a tap) selects the
// node under it (or, on the background, nothing); a finger hovers only while it touches.
import {MIN_NODE_PX, NODE_RADIUS, screenRadius} from '../render/sizes.js';
import {ZOOM_EXTENT} from './view-address.js';

export const HIT_SLACK_PX = 3; // a node is hit this far outside its disc too
export const TOUCH_SLACK_PX = 12; // ...or this far, by a finger
export const SETTLE_MS = 300; // a view still this long after zooming gets a full frame

// The node whose disc (grown by `slack` CSS pixels) holds the point (CSS pixels in the element)
// at transform t, the nearest where several do, or -1. Nodes marked in `hidden` are not there;
// sizes (a float a node, or null) makes nodes sized by their links larger.
export function nodeAt(xy, n, t, px, py, hidden = null, {sizes = null, slack = HIT_SLACK_PX} = {}) {
  const wx = (px - t.x) / t.k;
  const wy = (py - t.y) / t.k;
  const reach = (screenRadius(t.k) + slack) / t.k;
  let best = -1;
  let bestD = Infinity;
  for (let i = 0; i < n; i++) {
    if (hidden !== null && hidden[i] === 1) continue;
    const dx = xy[2 * i] - wx;
    const dy = xy[2 * i + 1] - wy;
    const d = dx * dx + dy * dy;
    const r = sizes ? (Math.max(NODE_RADIUS * sizes[i] * t.k, MIN_NODE_PX) + slack) / t.k : reach;
    if (d <= r * r && d < bestD) {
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
  // A finger is not as precise as a mouse: it hits nodes from further away.
  const slack = (event) =>
    (event.pointerType && event.pointerType !== 'mouse') || /^touch/.test(event.type)
      ? TOUCH_SLACK_PX
      : HIT_SLACK_PX;
  const at = (event) => {
    const box = top.getBoundingClientRect();
    return view.nodeAt(event.clientX - box.left, event.clientY - box.top, slack(event));
  };
  const zoom = d3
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
      const i = view.nodeAt(event.x, event.y, slack(event.sourceEvent));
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
  view.useZoom(zoom);
  d3.select(top).call(drag).call(zoom);
  top.addEventListener('pointermove', (event) => {
    if (view.dragged < 0) state.setHovered(at(event));
  });
  // d3 swallows the click that ends a drag or a pan, so a click here is one that moved nothing.
  top.addEventListener('click', (event) => view.select(at(event)));
  top.addEventListener('pointerleave', () => {
    if (view.dragged < 0) state.setHovered(-1);
  });
  // A lifted finger hovers nothing: only a node it selected stays lit.
  const lifted = (event) => {
    if (event.pointerType !== 'mouse') state.setHovered(-1);
  };
  top.addEventListener('pointerup', lifted);
  top.addEventListener('pointercancel', lifted);
}
