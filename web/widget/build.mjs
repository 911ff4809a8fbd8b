// Bundles the widget's modules into the one page script the page loads:
//
//   node web/widget/build.mjs OUTPUT.js
//
// The layout worker (src/layout/worker.js and what it imports), the drawing worker
// (src/render/draw-worker.js) and the rasterizer's worker (src/render/raster/raster-worker.js) are
// bundled first, each on its own; their texts become the modules "quenvale:layout-worker",
// "quenvale:draw-worker" and "quenvale:raster-worker" of the widget's bundle (src/index.js), which
// starts each worker from a Blob of it. All are IIFEs with no source map, so the same sources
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

const workers = {
  'layout-worker': 'src/layout/worker.js',
  'draw-worker': 'src/render/draw-worker.js',
  'raster-worker': 'src/render/raster/raster-worker.js',
};
const workerSources = {};
for (const [name, entry] of Object.entries(workers)) {
  const built = await esbuild.build({...common, entryPoints: [entry]});
  workerSources[name] = built.outputFiles[0].text;
}

const workerModule = {
  name: 'workers',
  setup(build) {
    build.onResolve({filter: /^quenvale:[a-z-]+$/}, (args) => ({
      path: args.path.slice('quenvale:'.length),
      namespace: 'worker-source',
    }));
    build.onLoad({filter: /.*/, namespace: 'worker-source'}, (args) => ({
      contents: workerSources[args.path],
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
