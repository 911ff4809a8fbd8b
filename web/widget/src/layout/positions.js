// The buffers of positions the engine hands its force helpers each step, and their views of
// them. A predicted buffer holds, PREDICTED doubles a node, the predicted positions px, py, for
// the link force; a sorted one holds, SORTED doubles a node, the points in the order of the
// many-body force's tree (./quadtree.js sort): their places sx, sy, then their numbers and their
// codes along the curve.
export const PREDICTED = 2;
export const SORTED = 3;

// The views of a predicted buffer (a Float64Array of PREDICTED * n) for n nodes.
export function predictedOf(buffer, n) {
  return {px: buffer.subarray(0, n), py: buffer.subarray(n, 2 * n)};
}

// The views of a sorted buffer (a Float64Array of SORTED * n) for n nodes.
export function sortedRunOf(buffer, n) {
  const bytes = buffer.byteOffset + 16 * n;
  return {
    sx: buffer.subarray(0, n),
    sy: buffer.subarray(n, 2 * n),
    order: new Int32Array(buffer.buffer, bytes, n),
    codes: new Uint32Array(buffer.buffer, bytes + 4 * n, n),
  };
}
