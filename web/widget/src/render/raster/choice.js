// Whether the rasterizer draws a network, and with how many workers. It draws large networks
// where the browser's WebGL is a software one (named by its renderer string), which pays for
// every line on one thread, so that its moving frames draw a sample of the links; the
// rasterizer spreads every link over the cores, in as many frames a second. A real GPU keeps
// WebGL, and so does a machine of few cores, where a single worker would draw the whole picture.
// A page (or a test, or the page benchmark) may force the choice with
// globalThis.forceNetworkDrawing = {renderer: 'raster' | 'webgl', workers}. The thresholds rest
// on measures of the frames and the layout beside them, kept with their commands in
// bench/raster/README.md.

export const SOFTWARE_GL = /swiftshader|llvmpipe|softpipe|software|basic render/i;
// Networks of this many nodes and links together or more are worth the rasterizer's workers:
// every link in more frames a second than WebGL's sample.
export const RASTER_MIN_SHAPES = 100000;
// Past this many, moving frames draw the sample of the links WebGL's moving frames draw (and
// the nodes), frames at rest every link: a moving frame of every link would cost the workers
// seconds, which they take from the layout.
export const RASTER_EVERY_LINK_MOST = 3000000;
export const movesWithSample = (shapes) => shapes > RASTER_EVERY_LINK_MOST;
// Past this many, WebGL again: the workers' copies of the network's tables.
export const RASTER_MAX_SHAPES = 12000000;
export const RASTER_WORKERS_MAX = 8;
export const RASTER_MIN_WORKERS = 2;
export const RASTER_BY_DEFAULT = true;

export function isSoftwareGL(name) {
  return typeof name === 'string' && SOFTWARE_GL.test(name);
}

// shapes: nodes and links together; glName: the WebGL renderer's name (or null where unknown),
// or a function that finds it, called only where the rest would choose the rasterizer (asking
// costs a WebGL context); forced: the renderer a page asked for, or undefined; byDefault:
// whether the rasterizer is chosen where it is not forced; cores: the machine's.
export function rasterChosen({
  shapes,
  glName,
  forced,
  byDefault = RASTER_BY_DEFAULT,
  cores = globalThis.navigator?.hardwareConcurrency,
}) {
  if (forced === 'raster') return true;
  if (forced === 'webgl' || !byDefault) return false;
  return (
    shapes >= RASTER_MIN_SHAPES &&
    shapes <= RASTER_MAX_SHAPES &&
    rasterWorkers(cores, undefined, shapes) >= RASTER_MIN_WORKERS &&
    isSoftwareGL(typeof glName === 'function' ? glName() : glName)
  );
}

// Workers for a machine of `cores` cores: a quarter of them (at least one); the layout and its
// helpers keep the rest (drawing on every core starves the layout). Networks whose moving frames
// draw the sample get half as many (at least RASTER_MIN_WORKERS): their frames cost the nodes,
// which every band goes through whole, so that more bands gain little, while each core they take
// is one the layout's helpers wait on at each step (fewer workers drew more frames, and the
// layout more steps, beside them).
export function rasterWorkers(cores, forced, shapes = 0) {
  if (Number.isInteger(forced) && forced > 0) return forced;
  const quarter = Math.max(1, Math.min(RASTER_WORKERS_MAX, Math.round((cores || 4) / 4)));
  if (!movesWithSample(shapes)) return quarter;
  return Math.min(quarter, Math.max(RASTER_MIN_WORKERS, Math.round(quarter / 2)));
}
