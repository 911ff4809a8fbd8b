// What a moving frame may cost. A software renderer pays for each line whatever its length
// (100000 lines cost it more than a frame's time), and in the dense parts of a large network most
// lines hide behind others anyway, so moving frames of a large network draw an even sample of
// its links, at a lower resolution; frames at rest draw them all at full resolution.

export const MOVING_LINKS = 40000; // links a moving frame draws at most
export const LOW_RES_LINKS = 20000; // from this many links on, moving frames draw links smaller
export const LOW_RES = 0.5;

// The resolution and sampling of a frame of a network of m links.
export function frameBudget(m, moving) {
  return {
    resolution: m >= LOW_RES_LINKS && moving ? LOW_RES : 1,
    sample: m > MOVING_LINKS && moving,
  };
}
