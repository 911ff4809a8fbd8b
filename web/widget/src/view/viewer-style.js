// The look of the viewer's controls, as one style element inside the widget's element; every
// rule is scoped to the widget's own class names.
const CSS = `
.forceNetwork:focus:not(:focus-visible) { outline: none; }
.forceNetwork:focus-visible { outline: 2px solid #1a73e8; outline-offset: -2px; }
.fn-box { position: absolute; font: 12px sans-serif; color: #222; background: rgba(255,255,255,0.9);
  border: 1px solid #ccc; border-radius: 4px; box-sizing: border-box; }
.fn-box button { font: inherit; color: inherit; cursor: pointer; }
.fn-box button:focus-visible, .fn-box input:focus-visible { outline: 2px solid #1a73e8; outline-offset: 1px; }
.fn-tools { top: 6px; left: 6px; display: flex; flex-direction: column; gap: 2px; padding: 2px; }
.fn-tools button { width: 28px; height: 26px; padding: 0; border: 1px solid transparent;
  border-radius: 3px; background: none; font-size: 11px; line-height: 1; }
.fn-tools button:hover { background: #eee; border-color: #ccc; }
.fn-tools button[aria-pressed="true"] { background: #dde7f7; border-color: #9ab3d6; }
.fn-tools svg { width: 15px; height: 15px; vertical-align: middle; }
.fn-status { top: 6px; left: 44px; max-width: calc(100% - 200px); padding: 4px 8px; }
.fn-status[hidden], .fn-search[hidden], .fn-panel[hidden] { display: none; }
.fn-search { top: 6px; left: 44px; width: 260px; max-width: calc(100% - 56px); padding: 4px; }
.fn-search input { width: 100%; box-sizing: border-box; font: inherit; padding: 3px 5px;
  border: 1px solid #bbb; border-radius: 3px; }
.fn-search ul { list-style: none; margin: 4px 0 0; padding: 0; max-height: 240px; overflow-y: auto; }
.fn-search li { padding: 3px 5px; border-radius: 3px; cursor: pointer; white-space: nowrap;
  overflow: hidden; text-overflow: ellipsis; }
.fn-search li[aria-selected="true"], .fn-search li:hover { background: #e3ecfb; }
.fn-search .fn-none { color: #555; margin: 4px 0 0; padding: 3px 5px; }
.fn-search .fn-none[hidden] { display: none; }
.fn-swatch { display: inline-block; width: 10px; height: 10px; margin-right: 5px; border-radius: 50%;
  vertical-align: -1px; flex: none; }
.forceNetwork-legend { top: 6px; right: 6px; max-width: 40%; max-height: calc(100% - 12px);
  display: flex; flex-direction: column; padding: 3px; font-size: 11px; }
.forceNetwork-legend .fn-head { display: flex; align-items: center; justify-content: space-between;
  gap: 8px; padding: 1px 3px 3px; color: #555; }
.forceNetwork-legend .fn-head button { border: 1px solid #ccc; border-radius: 3px; background: #fff;
  padding: 0 5px; font-size: 11px; min-width: 24px; min-height: 24px; }
.forceNetwork-legend .fn-groups { overflow-y: auto; min-height: 0; }
.forceNetwork-legend .fn-rows { position: relative; max-width: 100%; }
.forceNetwork-legend .fn-group { position: absolute; left: 0; right: 0; height: 24px;
  display: flex; align-items: center; border: 0; background: none; padding: 1px 3px;
  text-align: left; line-height: 15px; border-radius: 3px; user-select: none; white-space: nowrap;
  overflow: hidden; text-overflow: ellipsis; box-sizing: border-box; }
.forceNetwork-legend .fn-group:hover { background: #eee; }
.forceNetwork-legend .fn-group[aria-pressed="false"] { color: #999; text-decoration: line-through; }
.forceNetwork-legend .fn-group[aria-pressed="false"] .fn-swatch { opacity: 0.25; }
.fn-panel { left: 6px; bottom: 6px; width: 280px; max-width: calc(100% - 12px);
  max-height: min(45%, calc(100% - 6px - var(--fn-below-tools, 0px)));
  overflow-y: auto; padding: 6px 8px; }
.fn-panel h2 { font-size: 13px; margin: 0 20px 4px 0; overflow-wrap: anywhere; }
.fn-panel p { margin: 2px 0; }
.fn-panel ul { margin: 2px 0 0; padding-left: 16px; }
.fn-panel li button { border: 0; background: none; padding: 0; text-align: left;
  color: #1a5fb4; text-decoration: underline; overflow-wrap: anywhere; }
.fn-search .fn-id { color: #666; margin-left: 6px; }
.fn-panel .fn-link { color: #555; overflow-wrap: anywhere; }
.fn-attributes { border-collapse: collapse; margin: 4px 0; width: 100%; table-layout: fixed;
  font: inherit; color: inherit; }
.fn-attributes th, .fn-attributes td { border-top: 1px solid #e4e4e4; padding: 1px 4px 1px 0;
  text-align: left; vertical-align: top; overflow-wrap: anywhere; }
.fn-attributes th { font-weight: normal; color: #555; width: 40%; }
.fn-note { right: 6px; bottom: 6px; max-width: min(360px, calc(100% - 12px)); padding: 6px 28px 6px 8px;
  background: #fff8e1; border-color: #e0c36a; }
.fn-note[hidden] { display: none; }
.fn-note p { margin: 0; }
.fn-note .fn-close { position: absolute; top: 1px; right: 2px; border: 0; background: none;
  font-size: 15px; line-height: 1; padding: 2px 4px; }
.fn-panel .fn-close { position: absolute; top: 3px; right: 4px; border: 0; background: none;
  font-size: 15px; line-height: 1; padding: 2px 4px; }
/* A finger needs targets of 44 pixels. */
@media (pointer: coarse) {
  .fn-box { font-size: 14px; }
  .fn-tools button { width: 44px; height: 44px; font-size: 13px; }
  .fn-tools svg { width: 20px; height: 20px; }
  .fn-status, .fn-search { left: 60px; }
  .fn-search { max-width: calc(100% - 66px); }
  .fn-search input { min-height: 44px; font-size: 16px; }
  .fn-search li { min-height: 44px; line-height: 38px; }
  .forceNetwork-legend { font-size: 14px; }
  .forceNetwork-legend .fn-head button { min-width: 44px; min-height: 44px; font-size: 14px; }
  .forceNetwork-legend .fn-rows { min-width: 100%; }
  .forceNetwork-legend .fn-group { line-height: 20px; }
  .fn-panel { width: auto; right: 6px; }
  .fn-panel .fn-close { min-width: 44px; min-height: 44px; top: 0; right: 0; }
  .fn-panel h2 { margin-right: 44px; }
  .fn-panel li button { min-height: 44px; }
  .fn-note { padding-right: 48px; }
  .fn-note .fn-close { min-width: 44px; min-height: 44px; top: 0; right: 0; }
}
/* On a phone (./phone-layout.js) the tools lie in a row along the bottom edge, the legend is
   folded into one button in the top right corner, and the other boxes keep clear of both: the
   panels above the tools, the note and the search beside the legend (the search over the note). */
.fn-phone .fn-tools { top: auto; bottom: 6px; flex-direction: row; flex-wrap: wrap;
  max-width: calc(100% - 12px); }
.fn-phone .fn-status, .fn-phone .fn-search, .fn-phone > .fn-note { left: 6px;
  max-width: calc(100% - 110px); }
.fn-phone .fn-search { z-index: 1; }
.fn-phone > .fn-note { top: 6px; right: auto; bottom: auto; }
.fn-phone .fn-panel { bottom: var(--fn-above-tools, 62px); max-height: 40%; background: #fff; }
.fn-phone .fn-explore { left: 6px; right: 6px; bottom: var(--fn-above-tools, 62px); width: auto;
  background: #fff;
  max-width: none; max-height: calc(100% - 62px - var(--fn-above-tools, 62px)); }
.fn-phone .forceNetwork-legend { max-width: calc(100% - 12px);
  max-height: calc(100% - 6px - var(--fn-above-tools, 62px)); }
.fn-phone .forceNetwork-legend.fn-folded { padding: 0; }
.fn-phone .forceNetwork-legend .fn-head { padding: 0 0 3px; }
.fn-phone .forceNetwork-legend.fn-folded .fn-head { padding: 0; }
.fn-phone .forceNetwork-legend .fn-fold { border: 0; background: none; color: #222;
  padding: 0 10px; }
.fn-phone .fn-chevron { display: inline-block; margin-left: 6px; }
.fn-phone .fn-fold[aria-expanded="true"] .fn-chevron { transform: rotate(180deg); }
`;

export function addViewerStyle(el) {
  const style = document.createElement('style');
  style.textContent = CSS;
  el.appendChild(style);
}
