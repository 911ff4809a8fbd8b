// Keeps the view in the page address after "#" (./view-address.js): read once as the page
// opens, written as the user works (in place, so the browser's history does not fill up, and at
// most every WRITE_MS), and copied as a link. Only a page that shows one network keeps its view
// there. An address the user types or pastes over it opens the page again with that view, so
// that the layout runs from its seed as it does for any page opened with an address.
import {decodeView, encodeView} from './view-address.js';

const WRITE_MS = 300;

export class AddressKeeper {
  // view: the network view; warn(text) hears of an address that was refused.
  constructor(view, warn) {
    this.view = view;
    this.warn = warn;
    this.timer = 0;
    this.written = null;
    this.last = {text: '', pinsKept: 0, groupsLeft: false};
    this.active = document.querySelectorAll('.forceNetwork').length === 1;
    const net = view.net;
    const explore = view.explore;
    this.context = {
      n: net.n,
      groups: net.legend.map((entry) => entry.group),
      maxDegree: explore.filter.max,
      forces: explore.pageForces,
      ranges: explore.ranges,
      opensPaused: view.opensPaused,
    };
    this.onHashChange = () => {
      if (this.addressText() !== this.written) location.reload();
    };
    if (this.active) window.addEventListener('hashchange', this.onHashChange);
  }

  addressText() {
    return location.hash.replace(/^#/, '');
  }

  // The view the page address holds, or the default view (said on the console).
  read() {
    const address = this.active ? this.addressText() : '';
    const {view, problem, pinsDropped} = decodeView(address, this.context);
    if (problem)
      this.warn(
        'the page address holds no view to show (' + problem + '); the page opens as written',
      );
    if (pinsDropped)
      this.warn(
        'the page address pins ' +
          (view.pins.length + pinsDropped) +
          ' nodes; only the first ' +
          view.pins.length +
          ' are pinned',
      );
    this.written = address;
    return view;
  }

  // The view on screen, as the codec takes it.
  current() {
    const v = this.view;
    const state = v.viewState;
    const hidden = [];
    state.hiddenGroups.forEach((on, g) => on && hidden.push(g));
    return {
      centre: state.autoFit ? null : state.toWorld(v.width / 2, v.height / 2),
      zoom: state.autoFit ? null : state.k,
      selected: state.selected,
      hidden,
      degree: state.degree,
      forces: state.forces,
      pausedAt: state.paused ? (v.explore.pausedAt ?? v.ticks) : null,
      pins: [...state.pins].map(([i, [x, y]]) => [i, x, y]),
      sized: state.sized,
      pictureLegend: state.pictureLegend,
      palette: state.palette,
      pngScale: state.pngScale,
    };
  }

  // The view changed: the address follows within WRITE_MS.
  changed() {
    if (!this.active || this.timer) return;
    this.timer = setTimeout(() => this.write(), WRITE_MS);
  }

  // Writes the address now; returns what the codec made of the view.
  write() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (!this.active) return this.last;
    this.last = encodeView(this.current(), this.context);
    const text = this.last.text;
    if (text === this.written) return this.last;
    this.written = text;
    const url = location.pathname + location.search + (text ? '#' + text : '');
    try {
      history.replaceState(history.state, '', url);
    } catch {
      // A browser that will not rewrite the address of this page still moves to the fragment.
      location.replace('#' + text);
    }
    return this.last;
  }

  // What was left out of the address, in words, or ''.
  leftOut() {
    const parts = [];
    const pins = this.view.viewState.pins.size;
    if (this.last.pinsKept < pins) {
      parts.push(this.last.pinsKept + ' of the ' + pins + ' pinned nodes');
    }
    if (this.last.groupsLeft) parts.push('no hidden groups (there are too many to list)');
    return parts.length ? 'the link holds ' + parts.join(' and ') : '';
  }

  // Copies a link to the view; resolves to what to tell the user.
  async copy() {
    this.write();
    const link = location.href;
    const left = this.leftOut();
    const tail = left ? '; ' + left : '';
    try {
      await navigator.clipboard.writeText(link);
      return 'Link copied' + tail;
    } catch {
      return copyByHand(link) ? 'Link copied' + tail : 'Copy the link from the address bar' + tail;
    }
  }

  stop() {
    clearTimeout(this.timer);
    window.removeEventListener('hashchange', this.onHashChange);
  }
}

// Copies text with a selected field, where the clipboard is not to be had.
function copyByHand(text) {
  const field = document.createElement('textarea');
  field.value = text;
  field.setAttribute('readonly', '');
  field.style.cssText = 'position: fixed; left: -9999px; top: 0;';
  document.body.appendChild(field);
  field.select();
  let done = false;
  try {
    done = document.execCommand('copy');
  } catch {
    done = false;
  }
  document.body.removeChild(field);
  return done;
}
