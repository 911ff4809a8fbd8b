// Finding nodes by a part of their name, or of their id where the network gives ids: case and
// accents do not count ("é" matches "e", "Ø" matches "o"). Names and ids are folded once, when
// the search is first used; each query is then one scan of them. A name or id is searched in
// the part the panel shows of it.
import {PANEL_NAME_CHARS} from '../data/shown-name.js';

// Letters that carry their accent in themselves, so that decomposing leaves them as they are.
const LETTERS = {
  ø: 'o',
  đ: 'd',
  ð: 'd',
  ħ: 'h',
  ı: 'i',
  ł: 'l',
  ŧ: 't',
  ß: 'ss',
  æ: 'ae',
  œ: 'oe',
  þ: 'th',
};
const OWN_ACCENT = new RegExp('[' + Object.keys(LETTERS).join('') + ']', 'g');
const ASCII = /^[\x00-\x7f]*$/;

// Text in the form names are compared in.
export function foldName(text) {
  const lower = text.toLowerCase();
  if (ASCII.test(lower)) return lower;
  return lower
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .replace(OWN_ACCENT, (c) => LETTERS[c]);
}

const folded = (texts) => texts.map((text) => foldName(text.slice(0, PANEL_NAME_CHARS)));

// Where query q is in folded text t: 0 at its start, 1 further in, 2 nowhere.
const place = (t, q) => {
  const at = t.indexOf(q);
  return at === 0 ? 0 : at > 0 ? 1 : 2;
};

export class NameIndex {
  // ids: a text per node, or null.
  constructor(names, ids = null) {
    this.names = names;
    this.ids = ids;
    this.folded = null;
    this.foldedIds = null;
  }

  // Folds the names and ids, if that is not done yet.
  prepare() {
    if (this.folded) return;
    this.folded = folded(this.names);
    this.foldedIds = this.ids && folded(this.ids);
  }

  // Up to `limit` nodes whose name or id holds the query: those whose name or id starts with it
  // first, then the others, each in the order of the node table. An empty query finds nothing.
  find(query, limit) {
    const q = foldName(query);
    if (!q) return [];
    this.prepare();
    const starting = [];
    const holding = [];
    const names = this.folded;
    const ids = this.foldedIds;
    for (let i = 0; i < names.length && starting.length < limit; i++) {
      const at = ids ? Math.min(place(names[i], q), place(ids[i], q)) : place(names[i], q);
      if (at === 0) starting.push(i);
      else if (at === 1 && holding.length < limit) holding.push(i);
    }
    return starting.concat(holding).slice(0, limit);
  }
}
