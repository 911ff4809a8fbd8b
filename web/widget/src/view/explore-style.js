// The look of the shaping tools and their panel, in a style element of their own; every rule is
// scoped to the widget's own class names.
const CSS = `
.fn-tools .fn-explore-tool[aria-pressed="true"] { background: #dde7f7; border-color: #9db4dc; }
.fn-explore { right: 6px; bottom: 6px; width: 270px; max-width: calc(100% - 56px);
  max-height: calc(100% - 12px); overflow-y: auto; padding: 6px 8px; }
.fn-explore[hidden] { display: none; }
.fn-explore h2 { font-size: 13px; margin: 0 20px 6px 0; }
.fn-explore h3 { font-size: 12px; margin: 8px 0 2px; color: #444; }
.fn-explore label { display: block; margin: 4px 0 0; }
.fn-explore .fn-value { float: right; font-variant-numeric: tabular-nums; }
.fn-explore input[type="range"] { display: block; width: 100%; margin: 2px 0; box-sizing: border-box; }
.fn-explore select { display: block; width: 100%; min-height: 24px; margin: 2px 0; font: inherit; }
.fn-explore .fn-row { display: flex; align-items: center; gap: 6px; flex-wrap: wrap; margin-top: 4px; }
.fn-explore .fn-row button { border: 1px solid #bbb; border-radius: 3px; background: #fff;
  padding: 2px 8px; }
.fn-explore .fn-row button:disabled { color: #999; cursor: default; }
.fn-explore .fn-note { color: #555; margin: 4px 0 0; }
.fn-explore .fn-note:empty { display: none; }
.fn-explore .fn-close { position: absolute; top: 3px; right: 4px; border: 0; background: none;
  font-size: 15px; line-height: 1; padding: 2px 4px; }
@media (pointer: coarse) {
  .fn-tools .fn-explore-tool { width: 44px; height: 44px; }
  .fn-explore .fn-row button, .fn-explore .fn-close { min-width: 44px; min-height: 44px; }
  .fn-explore input[type="range"], .fn-explore select { height: 44px; }
}
`;

export function addExploreStyle(el) {
  const style = document.createElement('style');
  style.textContent = CSS;
  el.appendChild(style);
}
