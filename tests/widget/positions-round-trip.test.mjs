// A layout saved from a page comes back in the next one: the page's own positions export (CSV
// and JSON), written by the widget's module from a converted network, read by the converter's
// --positions, places every node where the export has it.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, test} from 'node:test';

import {positionsCsv, positionsJson} from '../../web/widget/src/view/positions-export.js';

const convert = process.env.QUENVALE_CONVERT;
const network = new URL('../input/networks/lesmis.graphml', import.meta.url).pathname;
const folder = mkdtempSync(join(tmpdir(), 'quenvale-positions-'));
after(() => rmSync(folder, {recursive: true, force: true}));

function dataBlockOf(page) {
  const text = readFileSync(page, 'utf8');
  const json = /<script type="application\/json" data-for="[^"]+">(.*?)<\/script>/s.exec(text)[1];
  return JSON.parse(json).x;
}

function converted(name, ...options) {
  const page = join(folder, name);
  execFileSync(convert, [...options, network, page], {stdio: ['ignore', 'ignore', 'pipe']});
  return dataBlockOf(page);
}

const first = converted('first.htm');
const n = first.nodes.name.length;
const net = {n, ids: first.nodes.id, names: first.nodes.name, groups: first.nodes.group};
const xy = new Float32Array(2 * n).map((_, i) => ((i * 37) % 101) - 50.25);

for (const [form, text] of [
  ['csv', positionsCsv(net, xy)],
  ['json', positionsJson(net, xy)],
]) {
  test(`the ${form} export read back places every node as the page had it`, () => {
    const saved = join(folder, `positions.${form}`);
    writeFileSync(saved, text);
    const again = converted(`again-${form}.htm`, '--positions', saved);
    assert.equal(again.nodes.x.length, n);
    for (let i = 0; i < n; i++) {
      assert.equal(again.nodes.x[i], Math.round(xy[2 * i] * 100) / 100, `x of ${net.ids[i]}`);
      assert.equal(again.nodes.y[i], Math.round(xy[2 * i + 1] * 100) / 100, `y of ${net.ids[i]}`);
    }
    assert.deepEqual(again.nodes.name, first.nodes.name);
  });
}
