// Which renderer draws a network, made and prepared: the rasterizer for a large network on a
// software WebGL (./raster/choice.js); else WebGL 2, in the drawing worker for a large network;
// else the 2D canvas, on a fresh canvas, where WebGL cannot be had. Each step down says why once
// on the console and leaves the reason for the probe.
import drawWorkerSource from 'quenvale:draw-worker';
import rasterWorkerSource from 'quenvale:raster-worker';

import {CanvasRenderer} from './canvas-renderer.js';
import {GlRenderer} from './gl-renderer.js';
import {RemoteRenderer} from './remote-renderer.js';
import {rasterChosen, rasterWorkers} from './raster/choice.js';
import {glRendererName} from './raster/gl-name.js';
import {RasterRenderer} from './raster/raster-renderer.js';

// Networks of this many nodes and links together or more are drawn by a worker: their frames
// take the software renderer longer than the pointer may wait.
export const DRAW_WORKER_MIN_SHAPES = 300000;

/**
 * The page's side of the renderer's making: the canvas it draws on, a fresh one in its place
 * where a WebGL context was asked of it in vain, and where each fallback is kept and said.
 *
 * @typedef {object} RendererHost
 * @property {() => HTMLCanvasElement} canvas the network layer's canvas
 * @property {() => HTMLCanvasElement} freshCanvas puts a fresh canvas of the same size in its place
 * @property {(why: string) => void} drawingFailed a drawing worker could not go on drawing
 * @property {(kind: 'drawingFallback' | 'rendererFallback', why: string) => void} fellBack
 *   no worker draws where one was to, or the 2D canvas draws in place of WebGL, and why
 * @property {(text: string) => void} warn says a fallback on the console
 */

/**
 * @param {import('../contracts.js').PreparedNetwork} net
 * @param {import('../contracts.js').Style} style
 * @param {RendererHost} host
 * @param {{inWorker?: boolean, raster?: boolean}} [allowed] whether a worker and the rasterizer
 *   may draw (by default, where the network is large enough)
 * @returns {import('../contracts.js').Renderer}
 */
export function makeRenderer(
  net,
  style,
  host,
  {inWorker = net.n + net.m >= DRAW_WORKER_MIN_SHAPES, raster: rasterAllowed = true} = {},
) {
  const raster = rasterAllowed ? makeRaster(net, style, host) : null;
  if (raster) return raster;
  if (inWorker) {
    try {
      const remote = new RemoteRenderer(host.canvas(), drawWorkerSource, host.drawingFailed);
      remote.prepare(net, style);
      return remote;
    } catch (e) {
      fellBack(host, 'drawingFallback', e, 'drawing on the page: ');
    }
  }
  try {
    const gl = new GlRenderer(host.canvas());
    gl.prepare(net, style);
    return gl;
  } catch (e) {
    fellBack(host, 'rendererFallback', e, 'drawing with the 2D canvas: ');
    const canvas = new CanvasRenderer(host.freshCanvas());
    canvas.prepare(net);
    return canvas;
  }
}

// The rasterizer, where it draws faster than WebGL; or null.
function makeRaster(net, style, host) {
  const forced = globalThis.forceNetworkDrawing || {};
  const shapes = net.n + net.m;
  if (!rasterChosen({shapes, glName: glRendererName, forced: forced.renderer})) return null;
  try {
    const workers = rasterWorkers(navigator.hardwareConcurrency, forced.workers, shapes);
    const raster = new RasterRenderer(
      host.canvas(),
      rasterWorkerSource,
      workers,
      host.drawingFailed,
    );
    raster.prepare(net, style);
    return raster;
  } catch (e) {
    fellBack(host, 'drawingFallback', e, 'drawing with WebGL: ');
    return null;
  }
}

function fellBack(host, kind, e, said) {
  const why = String((e && e.message) || e);
  host.fellBack(kind, why);
  host.warn(said + why);
}
