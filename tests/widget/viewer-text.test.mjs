// The viewer's text rules: names cut to their shown length, the order names are placed in,
// finding names with case and accents ignored, and the file names of saved pictures.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {adjacency} from '../../web/widget/src/data/adjacency.js';
import {NAME_CHARS, shortened} from '../../web/widget/src/data/shown-name.js';
import {nameOrder} from '../../web/widget/src/render/name-grid.js';
import {NameIndex, foldName} from '../../web/widget/src/view/name-search.js';
import {pictureFileName, tabTitle} from '../../web/widget/src/view/file-name.js';

describe('shortened names', () => {
  test('a name of up to 100 characters stays as it is; a longer one is cut and ends in "…"', () => {
    const a = 'a'.repeat(NAME_CHARS);
    assert.equal(shortened(a), a);
    assert.equal(shortened(a + 'b'), a + '\u2026');
    assert.equal(shortened('x'.repeat(1 << 20)).length, NAME_CHARS + 1);
  });

  test('characters outside the BMP count once and are never split', () => {
    const face = '\u{1F600}';
    assert.equal(shortened(face.repeat(NAME_CHARS)), face.repeat(NAME_CHARS));
    const cut = shortened('a' + face.repeat(NAME_CHARS));
    assert.equal(cut, 'a' + face.repeat(NAME_CHARS - 1) + '\u2026');
  });
});

describe('the order names are placed in', () => {
  test('most links first, ties in node order', () => {
    // [nodes, links as [source, target]]
    const cases = [
      [0, []],
      [1, []],
      [4, []],
      [
        5,
        [
          [3, 1],
          [3, 4],
          [0, 3],
          [1, 4],
        ],
      ],
      [
        6,
        [
          [5, 5],
          [2, 0],
          [4, 1],
        ],
      ],
    ];
    for (const [n, links] of cases) {
      const net = {
        n,
        ...adjacency(
          n,
          links.map((l) => l[0]),
          links.map((l) => l[1]),
        ),
      };
      const degree = (i) => net.firstIncident[i + 1] - net.firstIncident[i];
      const sorted = Array.from({length: n}, (_, i) => i).sort(
        (a, b) => degree(b) - degree(a) || a - b,
      );
      assert.deepEqual(Array.from(nameOrder(net)), sorted, JSON.stringify(links));
    }
  });
});

describe('finding names', () => {
  // [name, query]: each query finds its name.
  const matches = [
    ['Alpha', 'ALP'],
    ['Émile Zola', 'emile'],
    ['Emile', 'ÉMI'],
    ['Zoë', 'zoe'],
    ['Ørsted', 'ors'],
    ['Straße', 'strasse'],
    ['Łódź', 'lodz'],
    ['İstanbul', 'istan'],
    ['Ångström', 'angstrom'],
    ['São Paulo', 'o pa'],
  ];
  for (const [name, query] of matches) {
    test(`"${query}" finds "${name}"`, () => {
      assert.deepEqual(new NameIndex(['other', name]).find(query, 10), [1]);
    });
  }

  test('names that start with the query come first, then the others, in table order', () => {
    const index = new NameIndex(['Cobalt', 'alpha', 'Basalt', 'Alberta', 'zeta']);
    assert.deepEqual(index.find('al', 10), [1, 3, 0, 2]);
    assert.deepEqual(index.find('al', 3), [1, 3, 0]);
    assert.deepEqual(index.find('AL', 1), [1]);
  });

  test('an empty query, or one no name holds, finds nothing', () => {
    const index = new NameIndex(['Alpha', '']);
    assert.deepEqual(index.find('', 10), []);
    assert.deepEqual(index.find('\u0301', 10), []);
    assert.deepEqual(index.find('beta', 10), []);
  });

  test('folding leaves plain text lower-cased and nothing else', () => {
    assert.equal(foldName('Node 12 <b>&'), 'node 12 <b>&');
  });
});

describe('picture file names', () => {
  // [page address, title, file name]
  const cases = [
    ['file:///home/ann/lesmis.htm', 'User-Interface Interactive Network', 'lesmis.png'],
    ['file:///C:/Users/Ann/My%20network.html', 'T', 'My network.png'],
    ['file:///tmp/r%C3%A9seau.v2.htm?x=1#top', 'T', 'réseau.v2.png'],
    ['file:///tmp/bad%ff.htm', 'T', 'bad%ff.png'],
    [
      'https://networks.example.org/',
      'User-Interface Interactive Network',
      'User-Interface Interactive Network.png',
    ],
    ['https://networks.example.org/.htm', '', 'network.png'],
    ['not an address', '  ...  ', 'network.png'],
    ['https://example.org/', 'a/b\\c:d*e?f"g<h>i|j', 'a-b-c-d-e-f-g-h-i-j.png'],
    ['https://example.org/', 'tab\there\nnew', 'tab-here-new.png'],
    ['file:///tmp/' + 'x'.repeat(300) + '.htm', 'T', 'x'.repeat(120) + '.png'],
  ];
  for (const [address, title, name] of cases) {
    test(JSON.stringify(address.slice(0, 50)), () =>
      assert.equal(pictureFileName(address, title, 'png'), name),
    );
  }
});

describe('tab titles', () => {
  const own = 'User-Interface Interactive Network';
  // [page address, the page's title, the tab's]
  const cases = [
    ['file:///home/ann/lesmis.htm', own, 'lesmis \u2013 ' + own],
    ['file:///home/ann/lesmis.htm', 'lesmis \u2013 ' + own, 'lesmis \u2013 ' + own],
    ['https://networks.example.org/', own, own],
    ['file:///tmp/a%0Ab.htm', own, 'a b \u2013 ' + own],
    ['file:///tmp/karate.htm', '', 'karate'],
  ];
  for (const [address, title, tab] of cases) {
    test(JSON.stringify([address, title.slice(0, 10)]), () =>
      assert.equal(tabTitle(address, title), tab),
    );
  }
});
