// Which helpers pass a step's positions on. Without shared memory every helper needs its own copy
// of the positions each step, and one thread making them all makes the last helper wait for all
// the copies before it. So the engine copies them for the relays alone, about the square root of
// the helpers, and each relay copies them for its members, at the same time as the others.

// A Map from each relay to its members, for `count` helpers: helpers 0 to r - 1 are relays, and
// the others are dealt to them in turn.
export function relayPlan(count) {
  const relays = Math.ceil(Math.sqrt(count));
  const plan = new Map();
  for (let r = 0; r < Math.min(relays, count); r++) plan.set(r, []);
  for (let h = relays; h < count; h++) plan.get((h - relays) % relays).push(h);
  return plan;
}
