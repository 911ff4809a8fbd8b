// Finding nodes by a part of their name: case and accents do not count ("é" matches "e", "Ø"
// matches "o"). Names are folded once, when the search is first used; each query is then one
// scan of the folded names. A name is searched in the part the panel shows of it.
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

export class NameIndex {
  constructor(names) {
    this.names = names;
    this.folded = null;
  }

  // Folds the names, if that is not done yet.
  prepare() {
    if (!this.folded)
      this.folded = this.names.map((name) => foldName(name.slice(0, PANEL_NAME_CHARS)));
  }

  // Up to `limit` nodes whose name holds the query: those whose name starts with it first, then
  // the others, each in the order of the node table. An empty query finds nothing.
  find(query, limit) {
    const q = foldName(query);
    if (!q) return [];
    this.prepare();
    const starting = [];
    const holding = [];
    const folded = this.folded;
    for (let i = 0; i < folded.length && starting.length < limit; i++) {
      const at = folded[i].indexOf(q);
      if (at === 0) starting.push(i);
      else if (at > 0 && holding.length < limit) holding.push(i);
    }
    return starting.concat(holding).slice(0, limit);
  }
}
