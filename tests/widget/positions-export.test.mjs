// Positions saved for other tools: the CSV quotes every name and keeps spreadsheets from taking
// a name for a formula, the JSON reads back as the network's names, groups and positions; the
// legend a picture carries lists the groups shown.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {MAX_ENTRIES, legendOf, legendSvg} from '../../web/widget/src/view/picture-legend.js';
import {positionsCsv, positionsJson} from '../../web/widget/src/view/positions-export.js';

const net = {
  n: 6,
  names: ['Alpha', 'a "quoted", name', '=HYPERLINK("http://x")', '+1', '-2@x', 'two\nlines'],
  groups: [1, -3, 'g,1', undefined, '@risk', 2],
};
const xy = new Float32Array([1.005, -2, 3.333, 4, 0, 0, -1.5, 2.25, 10, 20, 7, 8]);

describe('positions for other tools', () => {
  test('CSV: a header, every name quoted, formulas made text, numbers as numbers', () => {
    assert.equal(
      positionsCsv(net, xy),
      [
        'name,group,x,y',
        '"Alpha",1,1,-2',
        '"a ""quoted"", name",-3,3.33,4',
        '"\'=HYPERLINK(""http://x"")","g,1",0,0',
        '"\'+1",,-1.5,2.25',
        '"\'-2@x","\'@risk",10,20',
        '"two\nlines",2,7,8',
        '',
      ].join('\r\n'),
    );
  });

  test('JSON: the names, groups and positions as they are', () => {
    const read = JSON.parse(positionsJson(net, xy));
    assert.equal(read.nodes.length, 6);
    assert.deepEqual(read.nodes[2], {name: '=HYPERLINK("http://x")', group: 'g,1', x: 0, y: 0});
    assert.deepEqual(read.nodes[3], {name: '+1', group: null, x: -1.5, y: 2.25});
    assert.deepEqual(JSON.parse(positionsJson({n: 0, names: [], groups: []}, xy)), {nodes: []});
  });
});

describe('legend of a picture', () => {
  const legend = [
    {group: 1, colour: '#1f77b4'},
    {group: 2, colour: '#aec7e8'},
    {group: '<b>', colour: '#ff7f0e'},
  ];
  test('lists the groups with a node shown, in order, escaped in SVG', () => {
    const groupOf = Int32Array.from([0, 1, 2, 2, -1]);
    const mask = Uint8Array.from([0, 1, 0, 1, 0]);
    const shown = legendOf(legend, groupOf, mask);
    assert.deepEqual(shown, {
      entries: [
        {name: '1', colour: '#1f77b4'},
        {name: '<b>', colour: '#ff7f0e'},
      ],
      more: 0,
    });
    const svg = legendSvg(shown, 10, 20);
    assert.match(svg, />&lt;b&gt;<\/text>/);
    assert.doesNotMatch(svg, /<b>/);
  });

  test('past its most entries, says how many more', () => {
    const many = Array.from({length: 100}, (_, g) => ({group: g, colour: '#000'}));
    const shown = legendOf(
      many,
      Int32Array.from({length: 100}, (_, i) => i),
      null,
    );
    assert.equal(shown.entries.length, MAX_ENTRIES);
    assert.equal(shown.more, 100 - MAX_ENTRIES);
    assert.match(legendSvg(shown, 0, 0), />and 60 more<\/text>/);
  });
});
