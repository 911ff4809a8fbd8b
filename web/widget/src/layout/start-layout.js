// Starts the layout engine in a worker made from a Blob of the worker bundle's text (a page
// opened from a file can start no worker from a file URL), or on this thread when no worker can
// be had. A worker that fails after it started is said once, and the layout goes on on this
// thread from the last positions it sent. A large network gets force helpers too
// (./force-helper.js), workers from the same text that the engine speaks to over ports of their
// own; one that fails is said, and the engine goes on without them.
//
// onMessage gets the engine's messages; the returned send(msg) passes the page's messages
// (drag, pin, pause, forces, stop, ...). warn(text) hears of each fallback. drawPort, where
// given, is a port to the drawing worker, which the worker's engine sends its positions to as
// well (./worker.js); the positions an engine on this thread sends do not say `drawn`.
import {createLayoutEngine, realClock} from './engine.js';

// Below this many nodes, a step is too short for helpers to pay for their messages.
export const HELPER_MIN_NODES = 5000;
const NODES_PER_HELPER = 8000;
// Each helper holds a quadtree and a copy of the positions, some 170 bytes a node: past this
// many, a large network's helpers would take more memory than their speed is worth.
const MAX_HELPERS = 12;

// How many helpers a network of n nodes gets on a machine of `cores` logical processors: one
// for each NODES_PER_HELPER nodes, at least two, and no more than all cores but two, one for the
// page and one for the drawing (the engine waits while its helpers work), or MAX_HELPERS; none
// where there would be only one.
export function helperCount(n, cores) {
  const spare = Math.min(MAX_HELPERS, (cores || 1) - 2);
  if (n < HELPER_MIN_NODES || spare < 2) return 0;
  return Math.min(spare, Math.max(2, Math.ceil(n / NODES_PER_HELPER)));
}

export function startLayout(startMessage, onMessage, {workerSource, warn, drawPort = null}) {
  let local = null;
  let worker = null;
  let helpers = [];
  let last = null;
  let stopped = false;
  // What the user made of the layout, for an engine that takes over from a failed worker.
  const shaped = [];
  const SHAPING = new Set(['pin', 'unpin', 'unpin-all', 'pause', 'resume', 'forces']);

  function endHelpers() {
    for (const h of helpers) h.terminate();
    helpers = [];
  }

  function hear(msg) {
    if (msg.type === 'positions') last = msg;
    onMessage(msg);
  }

  function runHere(from) {
    worker = null;
    local = createLayoutEngine(hear, realClock);
    local(from);
    for (const msg of shaped) local(msg);
  }

  function failed(reason) {
    if (!worker || stopped) return;
    worker.terminate();
    endHelpers();
    if (last) {
      warn('the layout worker failed (' + reason + '); the layout goes on on the page');
      // Positions the page was sent are the page's to keep: the engine gets its own copy.
      runHere({...startMessage, xy: last.xy.slice(), alpha: last.alpha, ticks: last.ticks});
    } else {
      warn('the layout worker did not start (' + reason + '); the layout runs on the page');
      runHere(startMessage);
    }
  }

  try {
    if (typeof Worker !== 'function') throw new Error('this browser has no workers');
    const url = URL.createObjectURL(new Blob([workerSource], {type: 'text/javascript'}));
    worker = new Worker(url);
    worker.onmessage = (e) => hear(e.data);
    worker.onerror = (e) => {
      e.preventDefault?.();
      failed(e.message || 'error');
    };
    worker.onmessageerror = () => failed('a message could not be read');
    const ports = startHelpers(url);
    URL.revokeObjectURL(url);
    // The engine keeps its own copies; the page keeps the tables for drawing.
    worker.postMessage(
      {
        ...startMessage,
        xy: startMessage.xy.slice(),
        source: startMessage.source.slice(),
        target: startMessage.target.slice(),
        helpers: ports,
        sharedMemory: globalThis.crossOriginIsolated === true,
        drawPort,
      },
      drawPort ? [...ports, drawPort] : ports,
    );
  } catch (e) {
    worker = null;
    warn('the layout worker did not start (' + e.message + '); the layout runs on the page');
    runHere(startMessage);
  }

  // Helpers for the engine, each given one end of a channel; returns the other ends.
  function startHelpers(url) {
    const count = helperCount(startMessage.n, navigator.hardwareConcurrency);
    const ports = [];
    try {
      for (let h = 0; h < count; h++) {
        const helper = new Worker(url);
        const channel = new MessageChannel();
        helper.postMessage({type: 'helper', port: channel.port2}, [channel.port2]);
        helper.onerror = (e) => {
          e.preventDefault?.();
          if (!helpers.length) return;
          warn('a layout helper failed (' + (e.message || 'error') + '); the layout goes on');
          endHelpers();
          worker?.postMessage({type: 'helpers-lost'});
        };
        helpers.push(helper);
        ports.push(channel.port1);
      }
    } catch {
      endHelpers();
      return [];
    }
    return ports;
  }

  return function send(msg) {
    if (SHAPING.has(msg.type)) shaped.push(msg);
    if (msg.type === 'stop') {
      stopped = true;
      endHelpers();
    }
    if (worker) {
      worker.postMessage(msg);
      if (msg.type === 'stop') worker.terminate();
    } else if (local) {
      local(msg);
    }
  };
}
