// Whether the rasterizer draws a network, and with how many workers. It is meant for large
// networks where the browser's WebGL is a software one (named by its renderer string), which
// pays for every line on one thread while the rasterizer spreads the links over the cores; a
// real GPU keeps WebGL. A page (or a test, or the page benchmark) may force the choice with
// globalThis.forceNetworkDrawing = {renderer: 'raster' | 'webgl', workers}.
//
// It is not chosen by itself yet (RASTER_BY_DEFAULT): on a busy machine it draws every link in
// fewer frames a second than WebGL draws a sample in, and its workers slow the layout.

export const SOFTWARE_GL = /swiftshader|llvmpipe|softpipe|software|basic render/i;
// Networks of this many nodes and links together or more are worth the rasterizer's workers.
export const RASTER_MIN_SHAPES = 300000;
export const RASTER_WORKERS_MAX = 8;
export const RASTER_BY_DEFAULT = false;

export function isSoftwareGL(name) {
  return typeof name === 'string' && SOFTWARE_GL.test(name);
}

// shapes: nodes and links together; glName: the WebGL renderer's name (or null where unknown);
// forced: the renderer a page asked for, or undefined; byDefault: whether the rasterizer is
// chosen where it is not forced.
export function rasterChosen({shapes, glName, forced, byDefault = RASTER_BY_DEFAULT}) {
  if (forced === 'raster') return true;
  if (forced === 'webgl' || !byDefault) return false;
  return shapes >= RASTER_MIN_SHAPES && isSoftwareGL(glName);
}

// Workers for a machine of `cores` cores: a quarter of them (at least one); the layout and its
// helpers keep the rest (drawing on every core starves the layout).
export function rasterWorkers(cores, forced) {
  if (Number.isInteger(forced) && forced > 0) return forced;
  return Math.max(1, Math.min(RASTER_WORKERS_MAX, Math.round((cores || 4) / 4)));
}
