// The tool column in the top left corner: find, zoom in and out, fit, save as PNG (with the
// PNG's scale beside it: pressed, it goes to the next) or SVG, and size nodes by their links (a
// toggle), each a button with a label for screen readers that says
// its key too, where it has one. Beside it, a line for
// what the viewer has to say (a picture it would not save).
import {element} from './dom.js';

const MAGNIFIER =
  '<svg viewBox="0 0 16 16" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="1.8">' +
  '<circle cx="6.5" cy="6.5" r="4.5"/><path d="M10 10l4.5 4.5" stroke-linecap="round"/></svg>';
const SIZES =
  '<svg viewBox="0 0 16 16" aria-hidden="true" fill="currentColor">' +
  '<circle cx="4" cy="11" r="2"/><circle cx="11" cy="7" r="4.5"/></svg>';
const FIT =
  '<svg viewBox="0 0 16 16" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="1.6">' +
  '<path d="M1.5 5.5v-4h4M10.5 1.5h4v4M14.5 10.5v4h-4M5.5 14.5h-4v-4"/></svg>';

// The PNG scale button's label, which holds its text.
const scaleLabel = (scale) => 'PNG at ' + scale + '\u00d7 the screen';

// actions: {find, zoomIn, zoomOut, fit, savePng, pngScale, saveSvg, sizes}.
export function buildToolbar(el, actions) {
  const tools = element('div', {
    className: 'fn-tools fn-box',
    role: 'toolbar',
    'aria-label': 'Network view',
  });
  const add = (label, key, content, action) => {
    const b = element('button', {type: 'button', 'aria-label': label, title: label});
    if (key) {
      b.title = label + ' (' + key + ')';
      b.setAttribute('aria-keyshortcuts', key);
    }
    if (content.startsWith('<svg')) b.innerHTML = content;
    else b.textContent = content;
    b.addEventListener('click', action);
    tools.appendChild(b);
    return b;
  };
  const buttons = {
    find: add('Find a node', '/', MAGNIFIER, actions.find),
    zoomIn: add('Zoom in', '+', '+', actions.zoomIn),
    zoomOut: add('Zoom out', '-', '\u2212', actions.zoomOut),
    fit: add('Fit the network to the view', '0', FIT, actions.fit),
    savePng: add('Save the view as PNG', 's', 'PNG', actions.savePng),
    pngScale: add(scaleLabel(1), '', '1\u00d7', actions.pngScale),
    saveSvg: add('Save the whole network as SVG', 'Shift+S', 'SVG', actions.saveSvg),
    sizes: add('Size nodes by their number of links', '', SIZES, actions.sizes),
  };
  buttons.sizes.setAttribute('aria-pressed', 'false');
  buttons.zoomIn.style.fontSize = buttons.zoomOut.style.fontSize = '16px';
  const status = element('div', {
    className: 'fn-status fn-box',
    role: 'status',
    'aria-live': 'polite',
    hidden: '',
  });
  buttons.pngScale.classList.add('fn-scale');
  el.appendChild(tools);
  el.appendChild(status);
  let timer = 0;
  return {
    buttons,
    // Follows the view state's choices.
    refresh(state) {
      buttons.sizes.setAttribute('aria-pressed', String(state.sized));
      const scale = state.pngScale;
      buttons.pngScale.textContent = scale + '\u00d7';
      buttons.pngScale.setAttribute('aria-label', scaleLabel(scale));
      buttons.pngScale.title = scaleLabel(scale) + ': press for another scale';
    },
    // Adds a button after the others: add(label, key (or ''), content, action).
    add,
    // Shows text for a while; an empty text hides the line.
    say(text) {
      clearTimeout(timer);
      status.textContent = text;
      status.hidden = !text;
      if (text) timer = setTimeout(() => (status.hidden = true), 8000);
    },
  };
}
