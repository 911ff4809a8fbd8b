// Bundles the widget's modules into the one page script the page loads:
//
//   node web/widget/build.mjs OUTPUT.js
//
// The layout worker (src/layout/worker.js and what it imports) is bundled first, on its own; its
// text becomes the module "quenvale:layout-worker" of the widget's bundle (src/index.js), which
// starts the worker from a Blob of it. Both are IIFEs with no source map, so the same sources
// give the same bytes.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import * as esbuild from 'esbuild';

const here = path.dirname(fileURLToPath(import.meta.url));
const output = process.argv[2];
// With --source-map (node web/widget/build.mjs OUTPUT.js --source-map) the widget's map is
// written beside it, as OUTPUT.js.map, for a developer to open in the browser's tools; the script
// stays byte for byte the same and names no map, since pages carry its text inline.
const sourceMap = process.argv[3] === '--source-map';
if (!output || process.argv.length > (sourceMap ? 4 : 3)) {
  console.error('usage: node web/widget/build.mjs OUTPUT.js [--source-map]');
  process.exit(2);
}

const common = {
  bundle: true,
  format: 'iife',
  target: 'es2020',
  charset: 'utf8',
  legalComments: 'none',
  write: false,
  logLevel: 'warning',
  absWorkingDir: here,
};

const worker = await esbuild.build({...common, entryPoints: ['src/layout/worker.js']});
const workerSource = worker.outputFiles[0].text;

const workerModule = {
  name: 'layout-worker',
  setup(build) {
    build.onResolve({filter: /^quenvale:layout-worker$/}, (args) => ({
      path: args.path,
      namespace: 'layout-worker',
    }));
    build.onLoad({filter: /.*/, namespace: 'layout-worker'}, () => ({
      contents: workerSource,
      loader: 'text',
    }));
  },
};

const widget = await esbuild.build({
  ...common,
  entryPoints: ['src/index.js'],
  plugins: [workerModule],
  banner: {js: '// The force-network widget, built from web/widget/src; do not edit.'},
  ...(sourceMap ? {sourcemap: 'external', outfile: path.resolve(output)} : {}),
});
fs.mkdirSync(path.dirname(path.resolve(output)), {recursive: true});
// Each file is written whole under a temporary name and then renamed, so a reader never meets half
// of one.
function writeWhole(file, contents) {
  const temporary = file + '.new';
  fs.writeFileSync(temporary, contents);
  fs.renameSync(temporary, file);
}
const script = widget.outputFiles.find((file) => !file.path.endsWith('.map'));
writeWhole(output, script.contents);
const map = widget.outputFiles.find((file) => file.path.endsWith('.map'));
if (map) writeWhole(output + '.map', map.contents);
