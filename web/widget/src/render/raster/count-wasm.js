// The rasterizer's counting of one-pixel lines in WebAssembly (./count-lines.c), where the
// browser has it: the same counts as ./frame-band.js countLines, in a module that sets the lines
// up as runs of pixels and counts four runs at a time. wasmCounter(bytes) gives null where
// WebAssembly (or its 128-bit SIMD) is missing, and the rasterizer counts in JavaScript.
//
// The module's memory holds, past its own: the links' ends (copied once a network), the nodes'
// places (each frame), the hidden nodes (once they change) and the pictures counted into.
const PAGE = 65536;

export function wasmCounter(bytes) {
  if (typeof WebAssembly !== 'object' || !bytes || bytes.length === 0) return null;
  let exports;
  try {
    exports = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
  } catch {
    return null;
  }
  const memory = exports.memory;
  let ends = null; // the ends array last copied in, and where
  let endsAt = 0;
  let room = 0; // links the module's runs have room for
  let hidden = null;

  // Bytes from `at` on, past the module's memory, made to fit `bytes` more.
  // Grows the memory to `bytes`; false where the browser gives no more, and from then on the
  // module is failed and JavaScript counts (what it counted so far stays readable).
  let failed = false;
  const fit = (bytes) => {
    const need = Math.ceil(bytes / PAGE) - memory.buffer.byteLength / PAGE;
    try {
      if (need > 0) memory.grow(need);
      return true;
    } catch {
      failed = true;
      return false;
    }
  };
  const align = (at) => Math.ceil(at / 16) * 16;

  // Counts the runs (of ends: two node numbers a link; x, y: the nodes' places) into
  // runs.length pictures of width x height, one after the other, as countShare does; returns
  // them, a view of the module's memory valid until its next call, or null where its memory
  // cannot grow to hold them. With first and last, runs first to last - 1 alone, into the
  // pictures a call from 0 laid out.
  let laid = null;
  function count(sceneEnds, runs, x, y, hiddenMask, width, height, first = 0, last = runs.length) {
    if (first > 0 && laid !== null) {
      countRuns(laid, runs, first, last);
      return laid.pictures;
    }
    let most = 0;
    for (const r of runs) most = Math.max(most, r.count);
    if (most > room) room = most;
    const base = exports.make_room(room);
    const n = x.length;
    const at = {ends: align(base)};
    at.x = align(at.ends + 4 * sceneEnds.length);
    at.y = align(at.x + 4 * n);
    at.hidden = align(at.y + 4 * n);
    at.pictures = align(at.hidden + (hiddenMask ? n : 0));
    const size = width * height;
    if (!fit(at.pictures + 2 * runs.length * size)) return null;
    const buffer = memory.buffer;
    if (ends !== sceneEnds || endsAt !== at.ends) {
      new Uint32Array(buffer, at.ends, sceneEnds.length).set(sceneEnds);
      ends = sceneEnds;
      endsAt = at.ends;
      hidden = null;
    }
    new Float32Array(buffer, at.x, n).set(x);
    new Float32Array(buffer, at.y, n).set(y);
    // The mask's place is that of the pictures where there is none.
    if (!hiddenMask) hidden = null;
    else if (hidden !== hiddenMask) {
      new Uint8Array(buffer, at.hidden, n).set(hiddenMask);
      hidden = hiddenMask;
    }
    const pictures = new Uint16Array(buffer, at.pictures, runs.length * size);
    pictures.fill(0);
    laid = {at, pictures, mask: hiddenMask ? at.hidden : 0, size, width, height};
    countRuns(laid, runs, first, last);
    return pictures;
  }

  function countRuns({at, mask, size, width, height}, runs, first, last) {
    for (let p = first; p < last; p++) {
      const r = runs[p];
      const into = at.pictures + 2 * p * size;
      const {ends: e, x, y} = at;
      exports.count_lines(e, r.start, r.start + r.count, x, y, mask, into, width, height);
    }
  }
  // Blends the counts of every share into words (a band's layer rows) as ./frame-split.js
  // blendShares does, tables[g] blending group g: the pictures this module counted are read in
  // place, the others' copied in after them. False where its memory cannot grow to hold them.
  function blend(words, groups, sources, tables) {
    const length = words.length;
    const here = (data) => data.buffer === memory.buffer;
    // Where each group's pictures lie, as [source, picture] until they are placed.
    const byGroup = groups.map(() => []);
    let copied = 0;
    for (const source of sources) {
      source.groups.forEach((g, p) => byGroup[g].push({source, p}));
      if (!here(source.data)) copied += align(2 * source.data.length);
    }
    const at = {};
    at.words = align(laid.at.pictures + 2 * laid.pictures.length);
    at.sum = at.words + 4 * align(length);
    at.tables = at.sum + 4 * align(length);
    at.copies = align(at.tables + tables.reduce((sum, t) => sum + (t ? t.length : 0), 0));
    // Offsets of the pictures in the module's memory, taken before it grows.
    const offsetOf = new Map();
    let copy = at.copies;
    for (const source of sources) {
      if (here(source.data)) {
        offsetOf.set(source, source.data.byteOffset);
      } else {
        offsetOf.set(source, copy);
        copy += align(2 * source.data.length);
      }
    }
    if (!fit(at.copies + copied)) return false;
    const buffer = memory.buffer;
    for (const source of sources) {
      if (!here(source.data) && offsetOf.get(source) >= at.copies) {
        new Uint16Array(buffer, offsetOf.get(source), source.data.length).set(source.data);
      }
    }
    new Uint32Array(buffer, at.words, length).set(words);
    let tableAt = at.tables;
    byGroup.forEach((pictures, g) => {
      if (pictures.length === 0) return;
      new Uint8Array(buffer, tableAt, tables[g].length).set(tables[g]);
      const where = ({source, p}) => offsetOf.get(source) + 2 * (source.start + p * source.stride);
      if (pictures.length === 1) {
        exports.blend_counts(at.words, where(pictures[0]), length, tableAt, 0);
      } else {
        exports.set_counts(at.sum, where(pictures[0]), length);
        for (let q = 1; q < pictures.length; q++) {
          exports.add_counts(at.sum, where(pictures[q]), length);
        }
        exports.blend_counts(at.words, at.sum, length, tableAt, 1);
      }
      tableAt += tables[g].length;
    });
    words.set(new Uint32Array(buffer, at.words, length));
    return true;
  }
  return {
    count,
    blend,
    get failed() {
      return failed;
    },
  };
}
