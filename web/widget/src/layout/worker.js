// The layout worker. Its first message says what it is: the engine ({type: 'start', ...}), or a
// force helper ({type: 'helper', port}) that answers the engine on the port it is given.
import {createLayoutEngine, realClock} from './engine.js';
import {createForceHelper} from './force-helper.js';

self.onmessage = (first) => {
  if (first.data.type === 'helper') {
    const port = first.data.port;
    const receive = createForceHelper((msg, transfer) => port.postMessage(msg, transfer));
    port.onmessage = (e) => receive(e.data);
    self.onmessage = null;
    return;
  }
  const receive = createLayoutEngine((msg, transfer) => self.postMessage(msg, transfer), realClock);
  self.onmessage = (e) => receive(e.data);
  receive(first.data);
};
