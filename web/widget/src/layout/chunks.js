// The many-body force of a step, cut into chunks for the layout's helpers. Each helper's range
// of the tree's order (./balance.js) is split into a head, which it is sent with the step, and a
// tail held back in pieces. A helper that is done asks for more: a piece of its own tail first,
// else one from the far end of the tail with the most left, so that a helper that the machine
// holds back (another thread took its core, its share was denser than the last step said) is
// helped by the others instead of keeping them all waiting. Which helper computes a point does
// not change its force.

// The part of each range held back, and into how many pieces of at least MIN_PIECE places.
export const TAIL_SHARE = 0.3;
export const TAIL_PIECES = 4;
export const MIN_PIECE = 1024;

// bounds: shares + 1 places, from 0 to n. Returns the heads, [from, to] for each share, and
// take(h): the next piece for helper h, {from, to, owner} (owner: the share it is cut from), or
// null once every tail is given out.
export function chunkPool(bounds) {
  const shares = bounds.length - 1;
  const heads = [];
  const tails = [];
  for (let h = 0; h < shares; h++) {
    const from = bounds[h];
    const to = bounds[h + 1];
    const tail = Math.floor((to - from) * TAIL_SHARE);
    const pieces = Math.max(1, Math.min(TAIL_PIECES, Math.floor(tail / MIN_PIECE)));
    heads.push([from, to - tail]);
    tails.push({front: to - tail, back: to, piece: Math.ceil(tail / pieces)});
  }

  function take(h) {
    const own = tails[h];
    if (own && own.front < own.back) {
      const from = own.front;
      own.front = Math.min(own.back, from + own.piece);
      return {from, to: own.front, owner: h};
    }
    let most = 0;
    let owner = -1;
    for (let k = 0; k < shares; k++) {
      const left = tails[k].back - tails[k].front;
      if (left > most) {
        most = left;
        owner = k;
      }
    }
    if (owner < 0) return null;
    const t = tails[owner];
    const to = t.back;
    t.back = Math.max(t.front, to - t.piece);
    return {from: t.back, to, owner};
  }

  return {heads, take};
}
