// A seeded linear congruential generator, so that the same network and seed give the same layout.
// jiggle() is a tiny random offset that separates coincident points, as d3-force does.
export function seededRandom(seed = 1) {
  let state = seed >>> 0;
  return {
    next() {
      state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
      return state / 4294967296;
    },
    jiggle() {
      return (this.next() - 0.5) * 1e-6;
    },
  };
}
