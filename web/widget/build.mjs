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
if (!output) {
  console.error('usage: node web/widget/build.mjs OUTPUT.js');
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
  minify: true,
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
});
fs.mkdirSync(path.dirname(path.resolve(output)), {recursive: true});
const temporary = output + '.new';
fs.writeFileSync(temporary, widget.outputFiles[0].contents);
fs.renameSync(temporary, output);
