// The viewer's keys, while the widget has the focus (or nothing on the page has it): "/" finds a
// node, "s" saves the view as PNG and Shift+S the network as SVG, "0" fits the network to the
// view, "+" and "-" zoom, the arrow keys pan, Escape clears the selection, the space bar pauses
// and resumes the layout.

const PAN_PX = 60;
const ZOOM_STEP = 1.25;

// The action for a key, or null. actions: as buildToolbar takes them, and clear.
export function keyAction(event, actions) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  switch (event.key) {
    case '/':
      return actions.find;
    case 's':
    case 'S':
      return event.shiftKey ? actions.saveSvg : actions.savePng;
    case '0':
      return actions.fit;
    case '+':
    case '=':
      return actions.zoomIn;
    case '-':
    case '_':
      return actions.zoomOut;
    case 'ArrowLeft':
      return () => actions.pan(PAN_PX, 0);
    case 'ArrowRight':
      return () => actions.pan(-PAN_PX, 0);
    case 'ArrowUp':
      return () => actions.pan(0, PAN_PX);
    case 'ArrowDown':
      return () => actions.pan(0, -PAN_PX);
    case 'Escape':
      return actions.clear;
    case ' ':
      return actions.pause || null;
    default:
      return null;
  }
}

export {ZOOM_STEP};

// Returns a function that stops listening.
export function listenForKeys(el, actions) {
  const listening = new AbortController();
  const {signal} = listening;
  el.tabIndex = 0;
  el.setAttribute('role', 'application');
  el.setAttribute('aria-label', 'Network picture');
  const handle = (event) => {
    const t = event.target;
    // Keys typed into a field are its own (but for the space bar on a slider), and so is the
    // space bar on a button.
    const field = t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable);
    if (field && !(event.key === ' ' && t.type === 'range')) return;
    if (event.key === ' ' && t && (t.tagName === 'BUTTON' || t.tagName === 'SELECT')) return;
    const action = keyAction(event, actions);
    if (!action) return;
    event.preventDefault();
    action();
  };
  el.addEventListener('keydown', handle, {signal});
  // A page that is one network: its keys work before anything was clicked.
  document.addEventListener(
    'keydown',
    (event) => {
      const a = document.activeElement;
      if (!a || a === document.body || a === document.documentElement) handle(event);
    },
    {signal},
  );
  el.addEventListener(
    'pointerdown',
    (event) => {
      if (event.target.tagName === 'CANVAS') el.focus({preventScroll: true, focusVisible: false});
    },
    {signal},
  );
  return () => listening.abort();
}
