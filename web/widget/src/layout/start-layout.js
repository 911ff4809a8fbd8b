// Starts the layout engine in a worker made from a Blob of the worker bundle's text (a page
// opened from a file can start no worker from a file URL), or on this thread when no worker can
// be had. A worker that fails after it started is said once, and the layout goes on on this
// thread from the last positions it sent.
//
// onMessage gets the engine's messages; the returned send(msg) passes drag, release and stop.
// warn(text) hears of each fallback.
import {createLayoutEngine, realClock} from './engine.js';

export function startLayout(startMessage, onMessage, {workerSource, warn}) {
  let local = null;
  let worker = null;
  let last = null;
  let stopped = false;

  function hear(msg) {
    if (msg.type === 'positions') last = msg;
    onMessage(msg);
  }

  function runHere(from) {
    worker = null;
    local = createLayoutEngine(hear, realClock);
    local(from);
  }

  function failed(reason) {
    if (!worker || stopped) return;
    worker.terminate();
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
    URL.revokeObjectURL(url);
    worker.onmessage = (e) => hear(e.data);
    worker.onerror = (e) => {
      e.preventDefault?.();
      failed(e.message || 'error');
    };
    worker.onmessageerror = () => failed('a message could not be read');
    // The engine keeps its own copies; the page keeps the tables for drawing.
    worker.postMessage({
      ...startMessage,
      xy: startMessage.xy.slice(),
      source: startMessage.source.slice(),
      target: startMessage.target.slice(),
    });
  } catch (e) {
    worker = null;
    warn('the layout worker did not start (' + e.message + '); the layout runs on the page');
    runHere(startMessage);
  }

  return function send(msg) {
    if (msg.type === 'stop') stopped = true;
    if (worker) {
      worker.postMessage(msg);
      if (msg.type === 'stop') worker.terminate();
    } else if (local) {
      local(msg);
    }
  };
}
