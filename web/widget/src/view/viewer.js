// The viewer around the network view: the tool column, the search field, the legend, the panel
// of the selected node, the note of links left out and the keys, all inside the widget's element.
import {forEachNeighbour} from '../data/adjacency.js';
import {freeAreas} from './fit.js';
import {ZOOM_STEP, listenForKeys} from './keyboard.js';
import {buildExplorePanel} from './explore-panel.js';
import {addExploreStyle} from './explore-style.js';
import {buildExploreTools} from './explore-tools.js';
import {buildLegend} from './legend.js';
import {savePositions} from './save-positions.js';
import {savePng, saveSvg} from './save-picture.js';
import {buildSearchBox} from './search-box.js';
import {buildSelectionPanel} from './selection-panel.js';
import {buildSkippedNote} from './skipped-note.js';
import {keepAboveTools, keepBelowTools, usePhoneLayout} from './phone-layout.js';
import {buildToolbar} from './toolbar.js';
import {nextPngScale} from './picture-choices.js';
import {addViewerStyle} from './viewer-style.js';

// The changes of the view state the shaping tools and their panel show.
const SHAPING = new Set([
  'hidden',
  'degree',
  'pinned',
  'unpinned',
  'forces',
  'paused',
  'pictureLegend',
  'pngScale',
  'palette',
  'sized',
]);
const CONTROLS =
  '.fn-tools, .forceNetwork-legend, .fn-panel, .fn-search, .fn-status, .fn-note, .fn-explore';

// The part of a phone's screen that the legend's button and the open panels leave free, in CSS
// pixels of the element.
function phoneFreeArea(el) {
  const at = el.getBoundingClientRect();
  const area = {left: 0, top: 0, right: el.clientWidth, bottom: el.clientHeight};
  for (const c of el.querySelectorAll('.forceNetwork-legend, .fn-panel, .fn-tools')) {
    if (c.hidden || c.offsetParent === null) continue;
    const b = c.getBoundingClientRect();
    if (b.top - at.top < el.clientHeight / 3) area.top = Math.max(area.top, b.bottom - at.top);
    else area.bottom = Math.min(area.bottom, b.top - at.top);
  }
  return area;
}

// The box that holds boxes a and b (either may be undefined).
function bothBoxes(a, b) {
  if (!a || !b) return a || b;
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return {x, y, w: Math.max(a.x + a.w, b.x + b.w) - x, h: Math.max(a.y + a.h, b.y + b.h) - y};
}

export function attachViewer(view) {
  const el = view.el;
  addViewerStyle(el);
  addExploreStyle(el);
  const phone = usePhoneLayout(el);
  const state = view.viewState;
  const actions = {
    find: () => search.open(),
    zoomIn: () => view.zoomBy(ZOOM_STEP),
    zoomOut: () => view.zoomBy(1 / ZOOM_STEP),
    fit: () => view.fitView(),
    pan: (dx, dy) => view.panBy(dx, dy),
    savePng: () => savePng(view, state.pictureLegend, state.pngScale),
    saveSvg: () => toolbar.say(saveSvg(view, state.pictureLegend) || ''),
    clear: () => (search.shown ? search.clear() : view.select(-1)),
    sizes: () => state.setSized(!state.sized),
    pngScale: () => state.setChoice('pngScale', nextPngScale(state.pngScale)),
    pause: () => state.setPaused(!state.paused),
  };
  // In the order Tab goes through them: the tools, the field, the legend, the panel.
  const toolbar = buildToolbar(el, actions);
  toolbar.refresh(state);
  let shaping = null; // the panel, made in its turn below
  const tools = buildExploreTools(
    toolbar,
    {
      pictureLegend: (on) => state.setChoice('pictureLegend', on),
      pause: actions.pause,
      panel: () => {
        shaping.show(!shaping.shown);
        if (phone) panel.show(shaping.shown ? -1 : state.selected);
        tools.refresh();
      },
      copyLink: () => view.address.copy().then(toolbar.say),
    },
    () => ({
      pictureLegend: state.pictureLegend,
      paused: state.paused,
      panelShown: Boolean(shaping && shaping.shown),
    }),
  );
  if (phone) keepAboveTools(el, el.querySelector('.fn-tools'));
  else keepBelowTools(el, el.querySelector('.fn-tools'));
  const search = buildSearchBox(el, view);
  const legend = buildLegend(el, view.net.legend, state, {folded: phone});
  const panel = buildSelectionPanel(el, view);
  shaping = buildExplorePanel(el, view, {
    close: () => {
      shaping.show(false);
      if (phone) panel.show(state.selected);
      tools.refresh();
      tools.panelButton.focus();
    },
    saveCsv: () => savePositions(view, 'csv'),
    saveJson: () => savePositions(view, 'json'),
  });
  tools.panelButton.setAttribute('aria-controls', shaping.box.id);
  buildSkippedNote(el, view.net);
  const stopKeys = listenForKeys(el, actions);
  // The boxes of the controls shown over the picture, in CSS pixels of the element.
  const boxesOf = (selector) => {
    const at = el.getBoundingClientRect();
    return [...el.querySelectorAll(selector)]
      .filter((c) => !c.hidden && c.offsetParent !== null)
      .map((c) => {
        const b = c.getBoundingClientRect();
        return {x: b.left - at.left, y: b.top - at.top, w: b.width, h: b.height};
      });
  };
  return {
    // Where a fit may put the network (./fit.js freeAreas).
    freeAreas() {
      const [tools] = boxesOf('.fn-tools');
      const [groups] = boxesOf('.forceNetwork-legend');
      // Off a phone, the shaping panel open below the legend keeps the network beside it too,
      // so that forces changed there grow the network where it stays in view.
      const [shaping] = phone ? [] : boxesOf('.fn-explore');
      return freeAreas(tools, bothBoxes(groups, shaping), el.clientWidth, el.clientHeight);
    },
    // The controls names keep clear of.
    obstacles: () => boxesOf(CONTROLS),

    // The view is cleared for another network.
    detach: stopKeys,
    // The view selected node i (or nothing). On a phone one panel shows at a time: the
    // selected node's closes the shaping panel, and the view moves so that the node and its
    // neighbours lie in the part of the screen the panel leaves free.
    selected(i) {
      if (phone && i >= 0 && shaping.shown) {
        shaping.show(false);
        tools.refresh();
      }
      panel.show(phone && shaping.shown ? -1 : i);
      if (legend) legend.refresh();
      if (phone && i >= 0) {
        const near = [i];
        forEachNeighbour(view.net, i, (k, j) => near.push(j));
        view.keepInView(near, phoneFreeArea(el));
      }
    },
    // The view state changed (./view-state.js).
    explored(name) {
      if (!SHAPING.has(name)) return;
      tools.refresh();
      toolbar.refresh(state);
      if (shaping.shown) shaping.refresh();
    },
    // The groups took other colours.
    recoloured() {
      if (legend) legend.refresh();
    },
    say: toolbar.say,
  };
}
