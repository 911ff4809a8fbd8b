// The link buckets both renderers draw from: every link once, in groups of one colour and width
// ordered by width, and a moving sample spread over every group.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {linkBuckets, widthStep} from '../../web/widget/src/render/link-buckets.js';

// m links over `colours` colours and a spread of widths, the colours of very unequal shares.
function network(m, colours) {
  const net = {
    m,
    width: new Float32Array(m),
    linkColourIndex: new Uint32Array(m),
    linkPalette: Array.from({length: colours}, (_, c) => ({rgba: [c, 0, 0, 255]})),
  };
  for (let k = 0; k < m; k++) {
    net.linkColourIndex[k] = k % 97 === 0 ? colours - 1 : k % (colours - 1);
    net.width[k] = Math.sqrt(1 + (k % 4)) * (k % 1000 === 0 ? 30 : 1);
  }
  return net;
}

function linksOf(bucket, order) {
  return Array.from(order.subarray(bucket.start, bucket.start + bucket.count));
}

describe('link buckets', () => {
  const net = network(100000, 5);
  const grouped = linkBuckets(net, 40000);
  const [sample, rest] = grouped.parts;

  test('hold every link once, the sample first and the rest after it', () => {
    assert.equal(sample.start, 0);
    assert.equal(sample.end, rest.start);
    assert.equal(rest.end, net.m);
    const seen = new Uint8Array(net.m);
    for (const k of grouped.order) seen[k]++;
    assert.ok(seen.every((c) => c === 1));
  });

  test('each bucket is of one colour and one width step, buckets in order of width', () => {
    for (const part of grouped.parts) {
      let step = -Infinity;
      let at = part.start;
      for (const b of part.buckets) {
        assert.equal(b.start, at);
        at += b.count;
        assert.ok(widthStep(b.width) >= step);
        step = widthStep(b.width);
        for (const k of linksOf(b, grouped.order)) {
          assert.equal(net.linkColourIndex[k], b.colour);
          assert.equal(widthStep(net.width[k]), step);
        }
      }
      assert.equal(at, part.end);
    }
  });

  test('the sample is the size asked for and takes its share of every colour and width', () => {
    assert.ok(Math.abs(sample.end - 40000) <= grouped.kinds, `${sample.end} sampled`);
    const share = (part, key) => {
      const counts = new Map();
      for (const b of part.buckets) counts.set(key(b), (counts.get(key(b)) ?? 0) + b.count);
      return counts;
    };
    const all = new Map();
    for (let k = 0; k < net.m; k++) {
      const key = net.linkColourIndex[k] + ':' + widthStep(net.width[k]);
      all.set(key, (all.get(key) ?? 0) + 1);
    }
    const drawn = share(sample, (b) => b.colour + ':' + widthStep(b.width));
    for (const [key, count] of all) {
      const expected = count * 0.4;
      const got = drawn.get(key) ?? 0;
      assert.ok(Math.abs(got - expected) <= 1, `${key}: ${got} of ${count} sampled`);
    }
  });

  test('a network no larger than the sample is all sample', () => {
    const small = network(300, 3);
    const g = linkBuckets(small, 40000);
    assert.equal(g.parts[0].end, 300);
    assert.equal(g.parts[1].end - g.parts[1].start, 0);
  });

  test('links of no width form their own bucket, first', () => {
    const net0 = network(10, 2);
    net0.width[4] = 0;
    const g = linkBuckets(net0, 100);
    assert.deepEqual(linksOf(g.parts[0].buckets[0], g.order), [4]);
  });

  test('links of thousands of different widths are grouped by colour and width step too', () => {
    const many = network(30000, 4);
    for (let k = 0; k < many.m; k++) many.width[k] = 1 + k / 10; // 30000 widths, 140 steps
    const g = linkBuckets(many, 10000);
    const seen = new Uint8Array(many.m);
    for (const part of g.parts) {
      for (const b of part.buckets) {
        const key = b.colour + ':' + widthStep(b.width);
        for (const k of linksOf(b, g.order)) {
          seen[k]++;
          assert.equal(many.linkColourIndex[k] + ':' + widthStep(many.width[k]), key);
        }
      }
    }
    assert.ok(seen.every((c) => c === 1));
    const pairs = new Set(
      Array.from(many.width, (w, k) => many.linkColourIndex[k] + ':' + widthStep(w)),
    );
    assert.equal(g.kinds, pairs.size);
  });
});
