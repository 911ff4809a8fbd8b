// Bundles the widget's modules into the one page script the page loads:
//
//   node web/widget/build.mjs OUTPUT.js COUNT_LINES.wasm [--source-map]
//
// The layout worker (src/layout/worker.js and what it imports), the drawing worker
// (src/render/draw-worker.js) and the rasterizer's worker (src/render/raster/raster-worker.js) are
// bundled first, each on its own; their texts become the modules "quenvale:layout-worker",
// "quenvale:draw-worker" and "quenvale:raster-worker" of the widget's bundle (src/index.js), which
// starts each worker from a Blob of it. All are IIFEs with no source map, so the same sources
// give the same bytes. The rasterizer's counting module (src/render/raster/count-lines.c, built
// for WebAssembly by CMake) is the module "quenvale:count-lines" of its worker, as bytes.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import * as esbuild from 'esbuild';

const here = path.dirname(fileURLToPath(import.meta.url));
const output = process.argv[2];
const countLines = process.argv[3];
// With --source-map the widget's map is written beside it, as OUTPUT.js.map, for a developer to
// open in the browser's tools; the script stays byte for byte the same and names no map, since
// pages carry its text inline.
const sourceMap = process.argv[4] === '--source-map';
if (!output || !countLines || process.argv.length > (sourceMap ? 5 : 4)) {
  console.error('usage: node web/widget/build.mjs OUTPUT.js COUNT_LINES.wasm [--source-map]');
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
// The WebAssembly module, as the bytes its importer reads.
const countModule = {
  name: 'count-lines',
  setup(build) {
    build.onResolve({filter: /^quenvale:count-lines$/}, () => ({
      path: path.resolve(countLines),
      namespace: 'count-lines',
    }));
    build.onLoad({filter: /.*/, namespace: 'count-lines'}, (args) => ({
      contents: fs.readFileSync(args.path),
      loader: 'binary',
    }));
  },
};

const workerSources = {};
for (const [name, entry] of Object.entries(workers)) {
  const built = await esbuild.build({...common, entryPoints: [entry], plugins: [countModule]});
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
