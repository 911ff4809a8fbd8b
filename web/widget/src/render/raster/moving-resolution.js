// The resolution of the rasterizer's moving frames: the WebGL renderer's (half) while a band is
// drawn within a frame's time, a quarter while it is not (a network just starting to lay out,
// its links crossing the whole picture), back to half once a band at a quarter costs less than
// half a frame's time (a band's lines cost at most twice as much at twice the resolution, its
// nodes as much). Frames at rest are drawn at full resolution whatever this says.

export const BAND_BUDGET_MS = 25;
export const LOWEST_RESOLUTION = 0.25;

// The next moving frame's resolution, after one drawn at `resolution` whose slowest band took
// bandMs; `highest`, the frame budget's moving resolution.
export function nextResolution(resolution, bandMs, highest) {
  if (bandMs > BAND_BUDGET_MS && resolution > LOWEST_RESOLUTION) return resolution / 2;
  if (2 * bandMs < BAND_BUDGET_MS && resolution < highest) return Math.min(highest, resolution * 2);
  return resolution;
}
