// A clock for the layout engine that only moves when the test says: later() queues, runAll()
// runs the queue until it is empty (or a bound is reached), now() is the time the test set.
export function fakeClock() {
  const queue = [];
  let nextTimer = 1;
  const clock = {
    time: 0,
    now: () => clock.time,
    later(f, ms) {
      const timer = nextTimer++;
      queue.push({timer, f, at: clock.time + ms});
      return timer;
    },
    cancel(timer) {
      const i = queue.findIndex((t) => t.timer === timer);
      if (i >= 0) queue.splice(i, 1);
    },
    pending: () => queue.length,
    // Runs timers in order of their time; returns how many ran.
    runAll(limit = 100000) {
      let ran = 0;
      while (queue.length && ran < limit) {
        queue.sort((a, b) => a.at - b.at || a.timer - b.timer);
        const t = queue.shift();
        clock.time = Math.max(clock.time, t.at);
        t.f();
        ran++;
      }
      return ran;
    },
  };
  return clock;
}

// A network of `groups` communities of `size` nodes: each node links `inside` random nodes of
// its own community and, with probability `across`, one node anywhere. Deterministic.
export function communities({groups, size, inside, across, seed = 7}) {
  let state = seed;
  const random = () => (state = (state * 48271) % 2147483647) / 2147483647;
  const n = groups * size;
  const source = [];
  const target = [];
  const group = new Int32Array(n);
  for (let i = 0; i < n; i++) {
    const g = Math.floor(i / size);
    group[i] = g;
    for (let k = 0; k < inside; k++) {
      const j = g * size + Math.floor(random() * size);
      if (j !== i) {
        source.push(i);
        target.push(j);
      }
    }
    if (random() < across) {
      source.push(i);
      target.push(Math.floor(random() * n));
    }
  }
  return {n, group, source: Int32Array.from(source), target: Int32Array.from(target)};
}
