// The layout worker: the engine behind the worker's message port.
import {createLayoutEngine, realClock} from './engine.js';

const receive = createLayoutEngine((msg, transfer) => self.postMessage(msg, transfer), realClock);
self.onmessage = (e) => receive(e.data);
