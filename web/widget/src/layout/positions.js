// The buffer of positions the engine hands its force helpers each step, and their views of it:
// per node, the predicted positions px, py (for the link force), then in the order of the
// many-body force's tree (./quadtree.js sort) the points' places sx, sy, their numbers and their
// codes along the curve. HANDED_OVER is its length in doubles a node.
export const HANDED_OVER = 5;

// The views of a buffer (a Float64Array of HANDED_OVER * n) for n nodes.
export function sortedRunOf(positions, n) {
  const bytes = positions.byteOffset + 32 * n;
  return {
    px: positions.subarray(0, n),
    py: positions.subarray(n, 2 * n),
    sx: positions.subarray(2 * n, 3 * n),
    sy: positions.subarray(3 * n, 4 * n),
    order: new Int32Array(positions.buffer, bytes, n),
    codes: new Uint32Array(positions.buffer, bytes + 4 * n, n),
  };
}
