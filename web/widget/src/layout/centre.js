// The centring force: moves every node by the same amount so that their mean is at the origin.
export function forceCentre() {
  let state = null;
  function force() {
    const {n, x, y} = state;
    if (!n) return;
    let sx = 0;
    let sy = 0;
    for (let i = 0; i < n; i++) {
      sx += x[i];
      sy += y[i];
    }
    sx /= n;
    sy /= n;
    for (let i = 0; i < n; i++) {
      x[i] -= sx;
      y[i] -= sy;
    }
  }
  force.initialize = (nodes) => ((state = nodes), force);
  return force;
}
