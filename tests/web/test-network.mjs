// What the page tests share: the converter named on their command line, pages of networks written
// from lines or of the example network, and the group colours they are drawn in.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {convert} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const examples = path.join(here, '..', '..', 'examples');

// The value after `name` on the command line, or fallback.
export function argument(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}

export const converter = () => path.resolve(argument('--convert', 'build/bin/quenvale-convert'));

// The group colours of the twenty-colour scheme, in order of first appearance.
export const FIRST_GROUP = [0x1f, 0x77, 0xb4];
export const SECOND_GROUP = [0xae, 0xc7, 0xe8];

// Pages converted by `program` into the folder `work` (a function, as the folder may be made
// later); each returns the page's file URL.
export function networkPages(program, work) {
  const write = (name, nodes, links, options) =>
    pathToFileURL(convert(program, nodes, links, path.join(work(), name + '.htm'), options)).href;
  return {
    // A network written from the lines of its nodes file and its links file.
    pageOf(name, nodeLines, linkLines, options = []) {
      const nodes = path.join(work(), name + '-nodes.txt');
      const links = path.join(work(), name + '-links.txt');
      fs.writeFileSync(nodes, nodeLines.join('\n') + '\n');
      fs.writeFileSync(links, linkLines.join('\n') + '\n');
      return write(name, nodes, links, options);
    },
    // A network written from a nodes file and a links file.
    filesPage(name, nodes, links, options = []) {
      return write(name, nodes, links, options);
    },
    // The example network: Alpha and Beta in group 1, Gamma in group 2, two links.
    exampleUrl(name, options = []) {
      const nodes = path.join(examples, 'nodes.txt');
      return write(name, nodes, path.join(examples, 'links.txt'), options);
    },
  };
}

// An RGB colour within 2 of the one expected (alpha, if given, is not compared).
export function assertColour(actual, expected, what) {
  const near = expected.every((c, i) => Math.abs(actual[i] - c) <= 2);
  assert.ok(near, `${what}: ${JSON.stringify(actual)} is not ${JSON.stringify(expected)}`);
}
