// What a moving frame may cost. A software renderer pays for each line whatever its length
// (100000 lines cost it more than a frame's time), and in the dense parts of a large network most
// lines hide behind others anyway, so moving frames of a large network draw an even sample of
// its links, at a lower resolution; frames at rest draw them all at full resolution.

export const MOVING_LINKS = 40000; // links a moving frame draws at most...
const MOVING_SHAPES = 60000; // ...and fewer where nodes and links would pass this many...
const MOVING_LINKS_LEAST = 20000; // ...but never fewer than this
// How many links a moving frame of a network of n nodes draws at most: a node costs about what
// a line costs, so the links give way to the nodes of a very large network.
export function movingLinks(n) {
  return Math.max(MOVING_LINKS_LEAST, Math.min(MOVING_LINKS, MOVING_SHAPES - n));
}

export const LOW_RES_LINKS = 20000; // from this many links on, moving frames draw links smaller
export const LOW_RES = 0.5;

// The resolution of a frame of a network of m links, and whether it draws the sample alone.
export function frameBudget(m, moving) {
  return {
    resolution: m >= LOW_RES_LINKS && moving ? LOW_RES : 1,
    sample: moving,
  };
}
