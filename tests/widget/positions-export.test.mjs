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
        'number,id,name,group,x,y',
        '1,"1","Alpha",1,1,-2',
        '2,"2","a ""quoted"", name",-3,3.33,4',
        '3,"3","\'=HYPERLINK(""http://x"")","g,1",0,0',
        '4,"4","\'+1",,-1.5,2.25',
        '5,"5","\'-2@x","\'@risk",10,20',
        '6,"6","two\nlines",2,7,8',
        '',
      ].join('\r\n'),
    );
  });

  test('the ids the network gives, guarded as names are; their number beside them', () => {
    const withIds = {n: 2, names: ['Ann', 'Ann'], groups: [1, 1], ids: ['p1', '=p2']};
    assert.equal(
      positionsCsv(withIds, xy),
      'number,id,name,group,x,y\r\n1,"p1","Ann",1,1,-2\r\n2,"\'=p2","Ann",1,3.33,4\r\n',
    );
    const read = JSON.parse(positionsJson(withIds, xy));
    assert.deepEqual(read.nodes[1], {number: 2, id: '=p2', name: 'Ann', group: 1, x: 3.33, y: 4});
  });

  test('JSON: the numbers, names, groups and positions as they are', () => {
    const read = JSON.parse(positionsJson(net, xy));
    assert.equal(read.nodes.length, 6);
    assert.deepEqual(read.nodes[2], {
      number: 3,
      id: '3',
      name: '=HYPERLINK("http://x")',
      group: 'g,1',
      x: 0,
      y: 0,
    });
    assert.deepEqual(read.nodes[3], {
      number: 4,
      id: '4',
      name: '+1',
      group: null,
      x: -1.5,
      y: 2.25,
    });
    assert.deepEqual(JSON.parse(positionsJson({n: 0, names: [], groups: []}, xy)), {nodes: []});
  });
});

describe('legend of a picture', () => {
  const legend = [
    {group: 1, colour: '#1f77b4', name: 'Sales'},
    {group: 2, colour: '#aec7e8'},
    {group: '<b>', colour: '#ff7f0e'},
  ];
  test('lists the groups with a node shown, in order, by their names, escaped in SVG', () => {
    const groupOf = Int32Array.from([0, 1, 2, 2, -1]);
    const mask = Uint8Array.from([0, 1, 0, 1, 0]);
    const shown = legendOf(legend, groupOf, mask);
    assert.deepEqual(shown, {
      entries: [
        {name: 'Sales', colour: '#1f77b4'},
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
