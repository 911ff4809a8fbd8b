// A property fuzz run: draws cases from a seeded generator until the time is out, and on the
// first case that breaks a property prints its seed and the case, and exits with status 1.
//   node <target>.fuzz.mjs [SECONDS] [SEED]
// The same seed gives the same cases, so a failure is seen again with its seed.
import {seededRandom} from '../../web/widget/src/layout/random.js';

export function runProperty(name, makeCase, check) {
  const seconds = Number(process.argv[2] ?? 10);
  const firstSeed = Number(process.argv[3] ?? Date.now() % 2147483647);
  const end = Date.now() + seconds * 1000;
  let runs = 0;
  for (let seed = firstSeed; Date.now() < end; seed++) {
    const random = seededRandom(seed);
    const item = makeCase(random);
    try {
      check(item);
    } catch (e) {
      console.error(`${name}: seed ${seed} breaks a property: ${e.message}`);
      console.error('case:', JSON.stringify(item)?.slice(0, 2000));
      process.exit(1);
    }
    runs++;
  }
  console.log(`${name}: ${runs} cases from seed ${firstSeed} in ${seconds} s, none failed`);
}

// Helpers to draw from random (./random.js's generator).
export const pick = (random, list) => list[Math.floor(random.next() * list.length)];
export const whole = (random, below) => Math.floor(random.next() * below);
