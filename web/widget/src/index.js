// The force-network widget of the network page, registered with the page runtime as
// "forceNetwork". It takes d3 from the page (loaded before it) once, here.
//
// It reads the data block's x.links, x.nodes and x.options and draws the network as a
// force-directed layout on a canvas: the layout runs in a worker (or on the page's thread where
// no worker can be had), so the drawing never waits on it; drawing uses WebGL 2 where the
// browser has it and a 2D canvas otherwise.
import {NetworkView} from './view/network-view.js';
import {arrangePage, setUpPage} from './view/page-setup.js';

const d3 = window.d3;
setUpPage(document);

window.PageWidgets.register('forceNetwork', (el) => {
  setUpPage(document); // again, now that the page has its body
  arrangePage(document, el);
  const view = new NetworkView(el, d3);
  return {
    renderValue: (x) => {
      if (!d3 || !d3.zoom) throw new Error('D3 is not loaded');
      view.show(x);
    },
    resize: () => {
      if (view.net) view.resize();
    },
  };
});
