// The shaping tools of the tool column, after the others: pictures with or without the legend
// (beside the picture buttons), pause and resume the layout, the panel that shapes the view
// (./explore-panel.js) and copying a link to the view. Each is a button with a label for screen
// readers; the toggles say their state with aria-pressed.

const icon = (paths) =>
  '<svg viewBox="0 0 16 16" aria-hidden="true" fill="none" stroke="currentColor" ' +
  'stroke-width="1.6" stroke-linecap="round">' +
  paths +
  '</svg>';
const LEGEND = icon(
  '<rect x="1.5" y="2" width="13" height="12" rx="1.5"/><circle cx="5" cy="6" r="1.2" fill="currentColor"/>' +
    '<circle cx="5" cy="10" r="1.2" fill="currentColor"/><path d="M8 6h4M8 10h4"/>',
);
const PAUSE = icon('<path d="M5.5 3v10M10.5 3v10" stroke-width="2.4"/>');
const PLAY = icon('<path d="M5 3l8 5-8 5z" fill="currentColor"/>');
const SLIDERS = icon(
  '<path d="M2 4h12M2 8h12M2 12h12"/><circle cx="5" cy="4" r="1.6" fill="#fff"/>' +
    '<circle cx="11" cy="8" r="1.6" fill="#fff"/><circle cx="7" cy="12" r="1.6" fill="#fff"/>',
);
const LINK = icon(
  '<path d="M7 9.5a3 3 0 0 0 4.2 0l2.3-2.3a3 3 0 0 0-4.2-4.2L8.2 4.1"/>' +
    '<path d="M9 6.5a3 3 0 0 0-4.2 0L2.5 8.8a3 3 0 0 0 4.2 4.2l1.1-1.1"/>',
);

// toolbar: as buildToolbar returns it; actions: {pictureLegend(on), pause(), panel(), copyLink()};
// state(): {pictureLegend, paused, panelShown}.
export function buildExploreTools(toolbar, actions, state) {
  const legend = toolbar.add('Pictures include the legend', '', LEGEND, () =>
    actions.pictureLegend(!state().pictureLegend),
  );
  const pause = toolbar.add('Pause the layout', 'Space', PAUSE, actions.pause);
  const panel = toolbar.add('Shape the view', '', SLIDERS, actions.panel);
  const copy = toolbar.add('Copy a link to this view', '', LINK, actions.copyLink);
  for (const b of [legend, pause, panel, copy]) b.classList.add('fn-explore-tool');

  function refresh() {
    const s = state();
    legend.setAttribute('aria-pressed', String(s.pictureLegend));
    pause.setAttribute('aria-pressed', String(s.paused));
    pause.innerHTML = s.paused ? PLAY : PAUSE;
    pause.title = (s.paused ? 'Resume the layout' : 'Pause the layout') + ' (Space)';
    panel.setAttribute('aria-expanded', String(s.panelShown));
  }
  refresh();
  return {refresh, panelButton: panel};
}
