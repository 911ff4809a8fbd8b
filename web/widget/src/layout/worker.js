// The layout worker. Its first message says what it is: the engine ({type: 'start', ...}), or a
// force helper ({type: 'helper', port}) that answers the engine on the port it is given. A start
// may carry `drawPort`, a port to the drawing worker: each step's positions then go to it as
// {type: 'positions', xy} as well as to the page, so that a frame never waits for the page's
// thread, and the page's copy says so (`drawn: true`).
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
  const {drawPort = null, ...start} = first.data;
  const post = (msg, transfer) => {
    if (drawPort && msg.type === 'positions') {
      const xy = msg.xy.slice();
      drawPort.postMessage({type: 'positions', xy}, [xy.buffer]);
      msg.drawn = true;
    }
    self.postMessage(msg, transfer);
  };
  const receive = createLayoutEngine(post, realClock);
  self.onmessage = (e) => receive(e.data);
  receive(start);
};
