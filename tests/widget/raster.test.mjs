// The rasterizer's pure parts: lines, quads and discs on exact pixels, bands that make the same
// picture however the rows are cut, whole frames (hidden nodes, a lit node), and when it is chosen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {describe, test} from 'node:test';

import {linkBuckets} from '../../web/widget/src/render/link-buckets.js';
import {
  bandsByWeight,
  bandsOf,
  corrected,
  learnCorrections,
  rowWeights,
} from '../../web/widget/src/render/raster/bands.js';
import {
  blendAt,
  blendCounts,
  blendTable,
  makeBand,
  premultiplied,
} from '../../web/widget/src/render/raster/band.js';
import {rasterChosen, rasterWorkers} from '../../web/widget/src/render/raster/choice.js';
import {disc, discStamp, stampDisc} from '../../web/widget/src/render/raster/discs.js';
import {
  LEAST_RESOLUTION,
  nextResolution,
} from '../../web/widget/src/render/raster/raster-renderer.js';
import {wasmCounter} from '../../web/widget/src/render/raster/count-wasm.js';
import {drawFrameBand} from '../../web/widget/src/render/raster/frame-band.js';
import {
  bandCounts,
  blendShares,
  countShare,
  handedCounts,
  ownCounts,
  shareOf,
  splitBands,
  splitLayer,
} from '../../web/widget/src/render/raster/frame-split.js';
import {countLine, thinLine, wideLine} from '../../web/widget/src/render/raster/lines.js';
import {triangle} from '../../web/widget/src/render/raster/triangles.js';

const RED = premultiplied(1, 0, 0, 1);

// The pixels of a band whose alpha is not 0, as "x,y" (rows of the whole picture), or with alpha.
function touched(band, withAlpha = false) {
  const out = [];
  for (let i = 0; i < band.data.length; i += 4) {
    if (!band.data[i + 3]) continue;
    const x = (i / 4) % band.width;
    const y = band.top + Math.floor(i / 4 / band.width);
    out.push(withAlpha ? `${x},${y}:${band.data[i + 3]}` : `${x},${y}`);
  }
  return out.sort();
}

// A picture drawn whole and drawn cut into `count` bands gives the same bytes.
function sameInBands(width, height, draw) {
  const whole = makeBand(width, 0, height);
  draw(whole);
  for (const count of [2, 3, 7]) {
    const joined = new Uint8ClampedArray(4 * width * height);
    for (const {top, rows} of bandsOf(height, count)) {
      const band = makeBand(width, top, rows);
      draw(band);
      joined.set(band.data, 4 * width * top);
    }
    assert.deepEqual(joined, whole.data, `cut into ${count} bands`);
  }
}

// Numbers from a fixed seed.
function random(seed) {
  let s = seed;
  return () => (s = (s * 1103515245 + 12345) % 2147483648) / 2147483648;
}

describe('raster shapes', () => {
  test('one-pixel lines take the pixels whose centres they pass, along their major axis', () => {
    const cases = [
      // from, to: the pixels drawn
      [
        [1, 1.5],
        [5, 1.5],
        ['1,1', '2,1', '3,1', '4,1'],
      ],
      [
        [5, 1.5],
        [1, 1.5],
        ['1,1', '2,1', '3,1', '4,1'],
      ],
      [
        [0, 0],
        [4, 2],
        ['0,0', '1,0', '2,1', '3,1'],
      ],
      [
        [1, 0],
        [2, 4],
        ['1,0', '1,1', '1,2', '1,3'],
      ],
      [
        [-3, 1.5],
        [2, 1.5],
        ['0,1', '1,1'],
      ], // cut at the picture's edge
      [[2, 2], [2, 2], []], // no length, nothing
    ];
    for (const [a, b, pixels] of cases) {
      const band = makeBand(8, 0, 4);
      thinLine(band, a[0], a[1], b[0], b[1], RED);
      assert.deepEqual(touched(band), pixels.slice().sort(), `${a} to ${b}`);
    }
  });

  test('colours blend as premultiplied bytes, source over', () => {
    const band = makeBand(2, 0, 1);
    const half = premultiplied(1, 0, 0, 0.5);
    thinLine(band, 0, 0.5, 1, 0.5, half);
    assert.deepEqual(Array.from(band.data.subarray(0, 4)), [128, 0, 0, 128]);
    thinLine(band, 0, 0.5, 1, 0.5, premultiplied(0, 0, 1, 0.5));
    assert.deepEqual(Array.from(band.data.subarray(0, 4)), [64, 0, 128, 192]);
  });

  test('lines of one colour counted, then blended at once, give the bytes of one by one', () => {
    const counts = [0, 1, 2, 3, 7, 63, 64, 65, 100, 128, 129, 255, 256, 257, 300, 5000];
    for (const a of [0.004, 0.03, 0.3, 0.9, 1]) {
      const c = premultiplied(0.2, 0.5, 0.9, a);
      const under = premultiplied(0.9, 0.1, 0.1, 0.7);
      const band = makeBand(counts.length, 0, 2);
      const one = band.data.subarray(0, 4 * counts.length);
      counts.forEach((n, i) => {
        blendAt(band.data, 4 * i, under, 1);
        blendAt(band.data, 4 * (counts.length + i), under, 1);
        for (let j = 0; j < n; j++) blendAt(one, 4 * i, c, 1);
      });
      const at = new Uint32Array(2 * counts.length);
      counts.forEach((n, i) => (at[counts.length + i] = n));
      blendCounts(band.words, at, blendTable(c));
      const two = band.data.subarray(4 * counts.length);
      assert.deepEqual(two, one, `alpha ${a}`);
    }
  });

  test('wide links cover the quad of their width, their edges faded over a pixel', () => {
    const band = makeBand(10, 0, 8);
    wideLine(band, 2, 4, 8, 4, 1.25, RED);
    const expected = [];
    for (let x = 2; x < 8; x++) {
      expected.push(`${x},2:64`, `${x},3:255`, `${x},4:255`, `${x},5:64`);
    }
    assert.deepEqual(touched(band, true), expected.sort());
  });

  test('discs cover the pixels within half a pixel of their radius, edged by distance', () => {
    const band = makeBand(10, 0, 10);
    disc(band, 5, 5, 2, 0, 1, [0, 1, 0], 1, [1, 1, 1]);
    const pixels = touched(band, true);
    assert.equal(pixels.length, 16);
    // Inside 1.5 pixels from the middle, covered; the corners of the ring, a part.
    assert.ok(pixels.includes('4,4:255') && pixels.includes('5,5:255'));
    assert.ok(pixels.includes('3,3:97'), pixels.join(' ')); // (2 - sqrt(4.5) + 0.5) of 255
    assert.deepEqual(Array.from(band.data.subarray(4 * 55, 4 * 55 + 4)), [0, 255, 0, 255]);
  });

  test('a rim mixes in toward the edge of a disc', () => {
    const band = makeBand(20, 0, 20);
    disc(band, 10, 10, 8, 2, 1, [0, 0, 0], 1, [1, 1, 1]);
    const at = (x, y) => Array.from(band.data.subarray(4 * (20 * y + x), 4 * (20 * y + x) + 3));
    assert.deepEqual(at(10, 10), [0, 0, 0]); // middle
    assert.deepEqual(at(10, 3), [255, 255, 255]); // 6.5 from the middle: rim
  });

  test('discs from a stamp match discs drawn exactly within a few levels, also cut into bands', () => {
    const next = random(11);
    for (const [r, rim, dpr] of [
      [1.5, 0.5, 1],
      [3, 1, 2],
      [0.8, 0.2, 1.5],
    ]) {
      const stamp = discStamp(r, rim, dpr);
      const middles = Array.from({length: 40}, () => [next() * 30 - 2, next() * 30 - 2]);
      const draw = (band, stamped) => {
        for (const [i, [x, y]] of middles.entries()) {
          if (stamped) stampDisc(band, stamp, x, y, [i / 40, 0.5, 0.2], 0.9, [1, 1, 1]);
          else disc(band, x, y, r, rim, dpr, [i / 40, 0.5, 0.2], 0.9, [1, 1, 1]);
        }
      };
      const exact = makeBand(30, 0, 30);
      const stamped = makeBand(30, 0, 30);
      draw(exact, false);
      draw(stamped, true);
      let most = 0;
      for (let i = 0; i < exact.data.length; i++) {
        most = Math.max(most, Math.abs(exact.data[i] - stamped.data[i]));
      }
      assert.ok(most <= 16, `radius ${r} at ${dpr}: ${most} levels apart`);
      sameInBands(30, 30, (band) => draw(band, true));
    }
  });

  test('arrow heads fill the pixels whose centres they hold', () => {
    const band = makeBand(8, 0, 8);
    triangle(band, 1, 1, 7, 1, 1, 7, RED);
    // Centres (x + 0.5, y + 0.5) with x + y + 1 <= 8, from (1, 1) on.
    const expected = [];
    for (let y = 1; y < 7; y++) for (let x = 1; x + y <= 7; x++) expected.push(`${x},${y}`);
    assert.deepEqual(touched(band), expected.sort());
  });

  test('shapes cut into bands make the same picture as drawn whole', () => {
    const next = random(7);
    const shapes = Array.from({length: 300}, () => ({
      a: [next() * 90 - 5, next() * 70 - 5],
      b: [next() * 90 - 5, next() * 70 - 5],
      kind: ['thin', 'wide', 'disc', 'head'][Math.floor(next() * 4)],
      size: next() * 6,
      colour: premultiplied(next(), next(), next(), 0.2 + 0.8 * next()),
    }));
    sameInBands(80, 60, (band) => {
      for (const s of shapes) {
        if (s.kind === 'thin') thinLine(band, ...s.a, ...s.b, s.colour);
        else if (s.kind === 'wide') wideLine(band, ...s.a, ...s.b, s.size, s.colour);
        else if (s.kind === 'head')
          triangle(band, ...s.a, ...s.b, s.a[0] + s.size * 3, s.b[1], s.colour);
        else disc(band, ...s.a, s.size, s.size * 0.3, 1.5, [0.2, 0.5, 0.9], 0.8, [1, 1, 1]);
      }
    });
  });

  test('long, nearly level or upright lines are cut into bands as drawn whole, counted or not', () => {
    // Their rows (or columns) step in fixed point, which drifts from the exact line by more than a
    // pixel's width along a thousand pixels.
    const lines = [
      [3.2, 1.99, 1990.7, 2.01],
      [1990.7, 3.003, 5.5, 2.998],
      [1.99, 3.2, 2.01, 1990.7],
    ];
    for (const [i, line] of lines.entries()) {
      const [width, height] = i < 2 ? [2000, 6] : [6, 2000];
      sameInBands(width, height, (band) => thinLine(band, ...line, RED));
      const all = new Uint32Array(width * height);
      countLine(all, width, 0, height, ...line);
      for (const {top, rows} of bandsOf(height, 3)) {
        const part = new Uint32Array(width * rows);
        countLine(part, width, top, top + rows, ...line);
        assert.deepEqual(part, all.subarray(width * top, width * (top + rows)), `line ${i}`);
      }
    }
  });

  test('bands cover the rows once, top to bottom, evenly or by the weight of their rows', () => {
    assert.deepEqual(bandsOf(10, 3), [
      {top: 0, rows: 3},
      {top: 3, rows: 3},
      {top: 6, rows: 4},
    ]);
    assert.deepEqual(bandsOf(2, 8), [
      {top: 0, rows: 1},
      {top: 1, rows: 1},
    ]);
    const cut = (weights, count) => bandsByWeight(weights, count).map((b) => [b.top, b.rows]);
    // weights, count: [top, rows] of each band
    const cases = [
      [
        [1, 1, 1, 1, 1, 1],
        3,
        [
          [0, 2],
          [2, 2],
          [4, 2],
        ],
      ],
      [
        [9, 1, 1, 1, 1, 1, 1, 1, 1, 1],
        2,
        [
          [0, 1],
          [1, 9],
        ],
      ],
      [
        [1, 1, 1, 1, 1, 1, 1, 1, 1, 9],
        2,
        [
          [0, 9],
          [9, 1],
        ],
      ],
      [
        [0, 0, 5, 5, 0, 0],
        2,
        [
          [0, 3],
          [3, 3],
        ],
      ],
      [
        [0, 0, 0, 0],
        2,
        [
          [0, 2],
          [2, 2],
        ],
      ], // no weight: even
      [
        [100, 0, 0, 0],
        4,
        [
          [0, 1],
          [1, 1],
          [2, 1],
          [3, 1],
        ],
      ], // none empty
      [
        [1, 2],
        5,
        [
          [0, 1],
          [1, 1],
        ],
      ],
    ];
    for (const [weights, count, expected] of cases) {
      assert.deepEqual(cut(weights, count), expected, `${weights} in ${count}`);
    }
    // Rows weigh their nodes, and as much again spread over every row.
    const f = {k: 2, ty: 1, dpr: 1};
    const w = rowWeights(new Float32Array([0, 0, 0, 0.2, 0, 1.4]), 3, f, 4);
    assert.deepEqual(Array.from(w), [0.75, 2.75, 0.75, 1.75]);
    // With the links, rows weigh the lines that cross them: nodes spread evenly down 100 rows,
    // many long lines down the top half; the top half's band is the narrower one.
    const xy = new Float32Array(200);
    for (let i = 0; i < 100; i++) xy[2 * i + 1] = i + 0.5;
    const m = 20000;
    const links = {m, source: new Uint32Array(m), target: new Uint32Array(m).fill(49)};
    const even = {k: 1, ty: 0, dpr: 1, resolution: 1};
    assert.deepEqual(cut(rowWeights(xy, 100, even, 100), 2), [
      [0, 50],
      [50, 50],
    ]);
    const [[, topRows]] = cut(rowWeights(xy, 100, even, 100, undefined, links), 2);
    assert.ok(topRows < 40, `the top band has ${topRows} rows`);
    // The sample sees links listed at a stride of its own: each tenth link long, down every row,
    // the others in the bottom row, with a sample of each tenth link.
    const many = 655360;
    const tenth = {m: many, source: new Uint32Array(many).fill(99), target: new Uint32Array(many)};
    tenth.target.fill(99);
    for (let j = 9; j < many; j += 10) tenth.source[j] = 0;
    const short = {...tenth, source: new Uint32Array(many).fill(99)};
    const top = (l) => rowWeights(xy, 100, even, 100, undefined, l)[10];
    assert.ok(top(tenth) > 2 * top(short), `${top(tenth)} against ${top(short)}`);
  });

  test('bands learn from their drawing times what their rows cost, until they finish together', () => {
    // Rows of equal weight, whose bottom half truly costs three times the top half's.
    const height = 100;
    const weights = new Float32Array(height).fill(1);
    const cost = (r) => (r < 50 ? 1 : 3);
    const corrections = new Float32Array(height).fill(1);
    const spread = () => {
      const bands = bandsByWeight(corrected(weights, corrections), 4);
      const ms = bands.map(({top, rows}) => {
        let sum = 0;
        for (let r = top; r < top + rows; r++) sum += cost(r);
        return sum;
      });
      return {bands, ms, spread: Math.max(...ms) / Math.min(...ms)};
    };
    const first = spread();
    assert.ok(first.spread > 2, `the even cut is ${first.spread} apart`);
    for (let i = 0; i < 12; i++) {
      const {bands, ms} = spread();
      learnCorrections(corrections, bands, ms, weights);
    }
    const last = spread();
    assert.ok(last.spread < 1.2, `after learning the bands are ${last.spread} apart`);
    assert.ok(last.bands[3].rows < last.bands[0].rows, 'the costly rows make narrower bands');
    // Times of no use (none, or not numbers) change nothing.
    const before = Float32Array.from(corrections);
    learnCorrections(corrections, last.bands, [0, 0, 0, 0], weights);
    learnCorrections(corrections, last.bands, [NaN, NaN, NaN, NaN], weights);
    assert.deepEqual(corrections, before);
  });
});

// A network of n nodes on a circle and links from each node to the next two, of width 1 and 3.
function scene(n) {
  const m = 2 * n;
  const net = {
    n,
    m,
    source: new Uint32Array(m),
    target: new Uint32Array(m),
    width: new Float32Array(m),
    linkColourIndex: new Uint32Array(m),
    linkPalette: [{rgba: [120, 120, 120, 255]}, {rgba: [200, 40, 40, 255]}],
    linkRGBA: new Uint8Array(4 * m),
    nodeRGBA: new Uint8Array(4 * n),
  };
  const xy = new Float32Array(2 * n);
  for (let i = 0; i < n; i++) {
    xy[2 * i] = 30 * Math.cos((2 * Math.PI * i) / n);
    xy[2 * i + 1] = 30 * Math.sin((2 * Math.PI * i) / n);
    net.nodeRGBA.set([31, 119, 180, 255], 4 * i);
    for (const [j, step] of [
      [2 * i, 1],
      [2 * i + 1, 2],
    ]) {
      net.source[j] = i;
      net.target[j] = (i + step) % n;
      net.width[j] = step === 1 ? 1 : 3;
      net.linkColourIndex[j] = step - 1;
      net.linkRGBA.set(net.linkPalette[step - 1].rgba, 4 * j);
    }
  }
  net.grouped = linkBuckets(net, m);
  return {
    ...net,
    hidden: null,
    sizes: null,
    emphasis: new Uint8Array(n),
    lit: [],
    xy,
  };
}

const FRAME = {k: 1, tx: 40, ty: 40, dpr: 1, hover: -1, opacity: 1};

describe('raster frames', () => {
  test('a frame with a lit node and hidden nodes is the same in bands, at either resolution', () => {
    const s = scene(24);
    s.hidden = new Uint8Array(24);
    s.hidden[5] = 1;
    s.emphasis[3] = 2;
    s.emphasis[4] = 1;
    s.lit = [6, 7];
    s.arrows = true;
    for (const resolution of [1, 0.5]) {
      const f = {...FRAME, hover: 3, arrows: true, resolution};
      sameInBands(80, 80, (band) => drawFrameBand(s, f, s.xy, band));
    }
  });

  test('a frame that differs only in what is lit draws as one drawn afresh', () => {
    const s = scene(24);
    s.version = 0;
    const plain = {...FRAME, xyVersion: 1, arrows: true};
    const lit = {...plain, hover: 3};
    const fresh = makeBand(80, 0, 80);
    s.emphasis[3] = 2;
    s.lit = [6, 7];
    drawFrameBand(s, {...lit, xyVersion: undefined}, s.xy, fresh);
    const kept = makeBand(80, 0, 80);
    s.emphasis[3] = 0;
    s.lit = [];
    drawFrameBand(s, plain, s.xy, kept);
    s.emphasis[3] = 2;
    s.lit = [6, 7];
    drawFrameBand(s, lit, s.xy, kept);
    assert.deepEqual(kept.data, fresh.data);
    // Hiding nodes changes the scene's version: the links are drawn again.
    s.hidden = new Uint8Array(24).fill(1);
    s.version++;
    drawFrameBand(s, lit, s.xy, kept);
    assert.deepEqual(touched(kept), []);
  });

  test("a frame of the sample draws the sample's links alone, and every node", () => {
    // Nodes small and apart, so that links show between them.
    const s = scene(24);
    s.xy = s.xy.map((v) => 3 * v);
    s.grouped = linkBuckets(s, 10);
    const [sample, rest] = s.grouped.parts;
    assert.ok(sample.end < rest.end);
    for (const resolution of [1, 0.5]) {
      const f = {...FRAME, k: 0.4, resolution};
      const sampled = makeBand(80, 0, 80);
      drawFrameBand(s, {...f, sample: true}, s.xy, sampled);
      const alone = makeBand(80, 0, 80);
      drawFrameBand(s, f, s.xy, alone);
      assert.notDeepEqual(sampled.data, alone.data);
      // The same network with the rest's links left out.
      const grouped = {...s.grouped, parts: [sample, {...rest, buckets: []}]};
      const only = makeBand(80, 0, 80);
      drawFrameBand({...s, grouped, ends: undefined}, f, s.xy, only);
      assert.deepEqual(sampled.data, only.data, `at resolution ${resolution}`);
    }
  });

  test('hidden nodes and their links are not drawn', () => {
    const s = scene(12);
    const drawn = makeBand(80, 0, 80);
    drawFrameBand(s, FRAME, s.xy, drawn);
    s.hidden = new Uint8Array(12).fill(1);
    const none = makeBand(80, 0, 80);
    drawFrameBand(s, FRAME, s.xy, none);
    assert.ok(touched(drawn).length > 100);
    assert.deepEqual(touched(none), []);
  });

  test('while a node is lit, the other links fade and the other nodes dim', () => {
    const s = scene(12);
    const at = (band, x, y) => band.data[4 * (80 * y + x) + 3];
    const plain = makeBand(80, 0, 80);
    drawFrameBand(s, FRAME, s.xy, plain);
    s.emphasis[0] = 2;
    const lit = makeBand(80, 0, 80);
    drawFrameBand(s, {...FRAME, hover: 0}, s.xy, lit);
    // Node 6's middle, (10, 40): its alpha falls to a quarter (over the faded links beneath);
    // node 0's, (70, 40), stays.
    assert.equal(at(plain, 10, 40), 255);
    assert.ok(at(lit, 10, 40) >= 64 && at(lit, 10, 40) < 100, String(at(lit, 10, 40)));
    assert.equal(at(lit, 70, 40), 255);
  });
});

// A frame drawn split by its lines, as `workers` workers draw it (each counting a share, of
// pictures of at most `most` lines), its bands joined into the whole picture.
function drawnSplit(s, f, width, height, workers, most, counter = null) {
  const layer = splitLayer(s, f, width, height);
  const bands = splitBands(bandsOf(height, workers), height, layer.res);
  const shares = Array.from({length: workers}, (_, w) => {
    const runs = shareOf(layer.groups, w, workers, most);
    // Each worker keeps its pictures in a buffer of its own: here they share a thread (and a
    // WebAssembly module, whose pictures one worker alone reads in place).
    const pictures = countShare(s, f, s.xy, layer, runs, counter);
    return {runs, pictures: workers === 1 ? pictures : pictures.slice()};
  });
  const whole = new Uint8ClampedArray(4 * width * height);
  bands.forEach((b, i) => {
    const sources = shares.map(({runs, pictures}, w) => {
      const groups = runs.map((r) => r.group);
      if (w === i) return ownCounts(pictures, groups, layer, b);
      return handedCounts(bandCounts(pictures, runs, layer, b), groups, layer, b);
    });
    const band = makeBand(width, b.top, b.rows);
    drawFrameBand(s, f, s.xy, band, (l) => blendShares(l.words, layer.groups, sources, counter));
    whole.set(band.data, 4 * width * b.top);
  });
  return whole;
}

// Nodes at random places of a 90 x 70 picture, links between them of four colours and three
// widths (the widest drawn as quads), its sample the first part.
function mixedScene(n, m, seed) {
  const next = random(seed);
  const palette = [
    [120, 120, 120, 255],
    [200, 40, 40, 200],
    [40, 160, 60, 255],
    [20, 20, 200, 120],
  ];
  const net = {
    n,
    m,
    source: Uint32Array.from({length: m}, () => Math.floor(next() * n)),
    target: Uint32Array.from({length: m}, () => Math.floor(next() * n)),
    width: Float32Array.from({length: m}, () => [0.5, 1, 2.5][Math.floor(next() * 3)]),
    linkColourIndex: Uint32Array.from({length: m}, () => Math.floor(next() * 4)),
    linkPalette: palette.map((rgba) => ({rgba})),
    linkRGBA: new Uint8Array(4 * m),
    nodeRGBA: new Uint8Array(4 * n).fill(200),
  };
  for (let k = 0; k < m; k++) net.linkRGBA.set(palette[net.linkColourIndex[k]], 4 * k);
  net.grouped = linkBuckets(net, Math.floor(m / 3));
  const xy = Float32Array.from({length: 2 * n}, (_, i) => (i % 2 ? 70 : 90) * next() - 5);
  return {...net, hidden: null, sizes: null, emphasis: new Uint8Array(n), lit: [], xy};
}

describe('raster frames split by lines', () => {
  test('make the bytes of a frame drawn whole, however the links and rows are shared', () => {
    const s = mixedScene(60, 500, 7);
    s.hidden = new Uint8Array(60);
    s.hidden[4] = 1;
    s.emphasis[3] = 2;
    s.lit = [10, 11];
    s.arrows = true;
    const frames = [
      {...FRAME, tx: 0, ty: 0},
      {...FRAME, tx: 0, ty: 0, resolution: 0.5, sample: true},
      {...FRAME, tx: 0, ty: 0, resolution: 0.37, hover: 3, arrows: true},
      {...FRAME, tx: 0, ty: 0, k: 1.5, dpr: 1.25, resolution: 0.61},
    ];
    for (const f of frames) {
      const whole = makeBand(90, 0, 70);
      drawFrameBand(s, f, s.xy, whole);
      assert.ok(touched(whole).length > 1000);
      // Pictures of a few lines each make a group's counts come from many pictures.
      for (const [workers, most] of [
        [1, 65535],
        [3, 65535],
        [4, 7],
        [9, 1],
      ]) {
        const split = drawnSplit(s, f, 90, 70, workers, most);
        assert.deepEqual(split, whole.data, `${JSON.stringify(f)}, ${workers} workers, ${most}`);
      }
    }
  });

  test('a pixel that more lines cross than 16 bits count is drawn as whole', () => {
    // 70000 links of one group into one node: its pixel counts every one.
    const m = 70000;
    const net = {
      n: 2,
      m,
      source: new Uint32Array(m),
      target: new Uint32Array(m).fill(1),
      width: new Float32Array(m).fill(1),
      linkColourIndex: new Uint32Array(m),
      linkPalette: [{rgba: [10, 200, 10, 255]}],
      linkRGBA: new Uint8Array(4 * m),
      nodeRGBA: new Uint8Array(8),
    };
    for (let k = 0; k < m; k++) net.linkRGBA.set([10, 200, 10, 255], 4 * k);
    net.grouped = linkBuckets(net, m);
    const s = {...net, hidden: null, sizes: null, emphasis: new Uint8Array(2), lit: []};
    s.xy = Float32Array.from([2, 5, 30, 5]);
    const f = {...FRAME, tx: 0, ty: 0, opacity: 0};
    const whole = makeBand(40, 0, 10);
    drawFrameBand(s, f, s.xy, whole);
    for (const workers of [1, 2]) assert.deepEqual(drawnSplit(s, f, 40, 10, workers), whole.data);
  });

  test('WebAssembly counts every pixel as JavaScript does, to the count', () => {
    const bytes = fs.readFileSync(
      process.env.QUENVALE_COUNT_LINES_WASM || 'build/web/count-lines.wasm',
    );
    const counter = wasmCounter(bytes);
    assert.ok(counter, 'the module runs in Node');
    // A link a case, each between two nodes of its own, in a 97 x 61 picture: level, upright,
    // diagonal, on pixel edges and middles, leaving the picture on every side, far away, of no
    // length, and random ones.
    const cases = [
      [0.5, 0.5, 96.5, 0.5],
      [10.5, -20, 10.5, 90],
      [0, 0, 61, 61],
      [96, 60, 0, 0],
      [3, 3, 3, 3],
      [-500, 30, 600, 31],
      [40, -1e7, 41, 1e7],
      [-1e9, -1e9, 1e9, 1e9],
      [5.25, 7.75, 5.75, 7.25],
      [20, 30, 20.4999, 90.5],
      [-3, -3, -2, -2],
      [100, 70, 300, 80],
    ];
    const next = random(11);
    for (let i = 0; i < 2000; i++) {
      const far = i % 5 === 0 ? 400 : 110;
      cases.push([next() * far - far / 4, next() * far - far / 4, next() * far - 10, next() * 80]);
    }
    const n = 2 * cases.length;
    const m = cases.length;
    const xy = new Float32Array(2 * n);
    cases.forEach((c, j) => xy.set(c, 4 * j));
    const net = {
      n,
      m,
      source: Uint32Array.from({length: m}, (_, j) => 2 * j),
      target: Uint32Array.from({length: m}, (_, j) => 2 * j + 1),
      width: new Float32Array(m).fill(1),
      linkColourIndex: new Uint32Array(m),
      linkPalette: [{rgba: [0, 0, 0, 255]}],
      linkRGBA: new Uint8Array(4 * m),
      nodeRGBA: new Uint8Array(4 * n),
    };
    net.grouped = linkBuckets(net, m);
    const s = {...net, hidden: null, sizes: null, emphasis: new Uint8Array(n), lit: [], xy};
    const f = {...FRAME, tx: 0, ty: 0};
    const layer = splitLayer(s, f, 97, 61);
    // Pictures of 500 links: a pixel counts several lines in each.
    const runs = shareOf(layer.groups, 0, 1, 500);
    const inJs = countShare(s, f, xy, layer, runs).slice();
    assert.deepEqual(countShare(s, f, xy, layer, runs, counter), inJs);
    // Counted in pieces, as a worker counts a long share, in either.
    for (const c of [null, counter]) {
      countShare(s, f, xy, layer, runs, c, 0, 1);
      assert.deepEqual(countShare(s, f, xy, layer, runs, c, 1, runs.length), inJs);
    }
    s.hidden = new Uint8Array(n).map((_, i) => (i % 7 === 0 ? 1 : 0));
    const hiddenJs = countShare(s, f, xy, layer, runs).slice();
    assert.notDeepEqual(hiddenJs, inJs);
    assert.deepEqual(countShare(s, f, xy, layer, runs, counter), hiddenJs);
    // The mask's place is the pictures' while none is hidden.
    const mask = s.hidden;
    s.hidden = null;
    assert.deepEqual(countShare(s, f, xy, layer, runs, counter), inJs);
    s.hidden = mask;
    assert.deepEqual(countShare(s, f, xy, layer, runs, counter), hiddenJs);
    // And whole frames, split.
    const mixed = mixedScene(60, 500, 7);
    for (const fr of [{...f}, {...f, resolution: 0.37, k: 1.5}]) {
      const whole = makeBand(90, 0, 70);
      drawFrameBand(mixed, fr, mixed.xy, whole);
      for (const [workers, most] of [
        [1, 65535],
        [1, 9],
        [3, 65535],
        [4, 7],
      ]) {
        assert.deepEqual(drawnSplit(mixed, fr, 90, 70, workers, most, counter), whole.data);
      }
    }
    // A module whose memory cannot grow leaves the counting and the blend to JavaScript.
    const full = {failed: false, count: () => ((full.failed = true), null), blend: () => false};
    const whole = makeBand(90, 0, 70);
    drawFrameBand(mixed, f, mixed.xy, whole);
    assert.deepEqual(drawnSplit(mixed, f, 90, 70, 2, 65535, full), whole.data);
    assert.ok(full.failed);
    // Where the module is missing, there is none.
    assert.equal(wasmCounter(new Uint8Array(0)), null);
    assert.equal(wasmCounter(Uint8Array.from([0, 97, 115, 109, 9, 9, 9, 9])), null);
  });

  test('shares are equal to a link, in pictures of a group each', () => {
    const groups = [
      {start: 0, count: 5},
      {start: 5, count: 0},
      {start: 5, count: 12},
    ];
    const shares = [0, 1, 2].map((w) => shareOf(groups, w, 3, 4));
    assert.deepEqual(shares, [
      [
        {group: 0, start: 0, count: 4},
        {group: 0, start: 4, count: 1},
      ],
      [
        {group: 2, start: 5, count: 4},
        {group: 2, start: 9, count: 2},
      ],
      [
        {group: 2, start: 11, count: 4},
        {group: 2, start: 15, count: 2},
      ],
    ]);
  });
});

describe('raster moving resolution', () => {
  test('follows the moving frames cost toward 30 a second, by steps, within its bounds', () => {
    for (const [res, ms, next] of [
      [0.5, 1000 / 30, 0.5], // on the goal: kept
      [0.5, 40, 0.5 * Math.sqrt(1000 / 30 / 40)], // slower: down with the square root
      [0.5, 500, 0.4], // far slower: a fifth at most
      [0.4, 5, 0.5], // far faster: a quarter at most
      [0.26, 500, LEAST_RESOLUTION],
      [0.9, 1, 1],
      [0.4, 0, 0.33], // no time measured: as it was
      [0.4, NaN, 0.33],
    ]) {
      assert.ok(Math.abs(nextResolution(res, ms, 0.33) - next) <= 0.005, `${res} at ${ms} ms`);
    }
    // A layout's first frames, three times the cost of the settled ones, draw at a resolution
    // that keeps their rate: the pixels' cost follows it.
    let res = 0.5;
    for (let frame = 0; frame < 20; frame++) res = nextResolution(res, 100 * (res / 0.5) ** 2);
    assert.ok(Math.abs(res - 0.5 * Math.sqrt(1 / 3)) < 0.01, String(res));
  });
});

describe('raster choice', () => {
  test('large networks (not the largest) on a software WebGL and enough cores, unless forced', () => {
    const cases = [
      // shapes, renderer name, forced: chosen
      [1100000, 'ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))', undefined, true],
      [1100000, 'llvmpipe (LLVM 15.0.6, 256 bits)', undefined, true],
      [1100000, 'ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11)', undefined, false],
      [1100000, null, undefined, false],
      [110000, 'SwiftShader', undefined, true], // 10000 nodes, 100000 links
      [11000, 'SwiftShader', undefined, false],
      [11000000, 'SwiftShader', undefined, true], // its moving frames draw the sample
      [13000000, 'SwiftShader', undefined, false], // the workers' copies of it
      [13000000, 'SwiftShader', 'raster', true],
      [11000, 'NVIDIA', 'raster', true],
      [1100000, 'SwiftShader', 'webgl', false],
      [1100000, 'SwiftShader', undefined, false, 4], // one worker would draw it all
      [1100000, 'SwiftShader', 'raster', true, 2],
    ];
    for (const [shapes, glName, forced, chosen, cores = 16] of cases) {
      const asked = {shapes, glName, forced, byDefault: true, cores};
      assert.equal(rasterChosen(asked), chosen, `${glName} ${shapes}`);
      // Not chosen by itself while it is not the default.
      assert.equal(rasterChosen({...asked, byDefault: false}), forced === 'raster');
    }
    // A quarter of the cores: the layout's helpers take most of the rest.
    assert.equal(rasterWorkers(15), 4);
    assert.equal(rasterWorkers(32), 8);
    assert.equal(rasterWorkers(64), 8);
    assert.equal(rasterWorkers(2), 1);
    assert.equal(rasterWorkers(undefined), 1);
    assert.equal(rasterWorkers(16, 3), 3);
    // Half as many where moving frames draw the sample, each band going through every node.
    assert.equal(rasterWorkers(15, undefined, 11000000), 2);
    assert.equal(rasterWorkers(32, undefined, 11000000), 4);
    assert.equal(rasterWorkers(6, undefined, 11000000), 2);
    assert.equal(rasterWorkers(15, undefined, 1100000), 4);
  });
});
