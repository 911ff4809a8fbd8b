// Shares of the many-body force for the layout's helpers that end together. Each step, helper h
// computes the force on the points at places bounds[h] to bounds[h + 1] - 1 of the tree's order;
// points cost more where the network is dense, and helpers start late (the engine sends to one
// after another) or have more links to follow, so equal shares end at very different times. From
// what the last step cost, the next bounds are set where each helper's range ends when the
// others' do, halfway from the last bounds so that a step slowed by chance does not throw them.
// Which helper computes a point does not change its force.

// The bounds of `shares` equal runs of n places: shares + 1 numbers from 0 to n.
export function equalBounds(n, shares) {
  return Array.from({length: shares + 1}, (_, h) => Math.floor((h * n) / shares));
}

// bounds: the last step's; spent[h]: the time helper h spent on its range; fixed[h]: the rest of
// its step, from the engine's start of the step to its answer (waiting for its turn, building the
// tree, its links). Returns the next bounds.
export function balancedBounds(bounds, spent, fixed) {
  const shares = spent.length;
  const n = bounds[shares];
  const total = spent.reduce((sum, t) => sum + t, 0);
  if (!(total > 0) || shares < 2) return bounds;
  // Each range's cost is to end at the same time T: want[h] = T - fixed[h], none below 0.
  const taking = new Array(shares).fill(true);
  let end = 0;
  for (let round = 0; round < shares; round++) {
    let count = 0;
    let sum = total;
    for (let h = 0; h < shares; h++) {
      if (taking[h]) {
        count++;
        sum += fixed[h];
      }
    }
    end = sum / count;
    let dropped = false;
    for (let h = 0; h < shares; h++) {
      if (taking[h] && end < fixed[h]) {
        taking[h] = false;
        dropped = true;
      }
    }
    if (!dropped) break;
  }
  const want = fixed.map((f, h) => (taking[h] ? end - f : 0));
  // The places where the cost counted from place 0 reaches the sum of the wants before each
  // share, the cost taken as spread evenly over each last range.
  const next = [0];
  let goal = 0;
  let h = 0;
  let before = 0; // the cost of the ranges before range h
  for (let k = 1; k < shares; k++) {
    goal += want[k - 1];
    while (h < shares - 1 && before + spent[h] < goal) before += spent[h++];
    const within = spent[h] > 0 ? Math.min(1, Math.max(0, (goal - before) / spent[h])) : 0;
    next.push(bounds[h] + within * (bounds[h + 1] - bounds[h]));
  }
  next.push(n);
  return next.map((b, k) => Math.round((b + bounds[k]) / 2));
}
