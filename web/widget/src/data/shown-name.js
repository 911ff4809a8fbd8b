// How much of a name is shown: a name of any length is drawn cut to NAME_CHARS characters and
// listed in the panel cut to PANEL_NAME_CHARS, each then ending in "…". Drawing or laying out a
// megabyte of text stalls the browser for seconds on every frame, so no longer text ever reaches
// a canvas or the page.

export const NAME_CHARS = 100;
export const PANEL_NAME_CHARS = 1000;
export const ELLIPSIS = '\u2026';

// The first `max` characters (code points, so that no surrogate pair is split) of text, and "…"
// where something was cut.
export function shortened(text, max = NAME_CHARS) {
  if (text.length <= max) return text;
  let end = 0;
  for (let count = 0; count < max && end < text.length; count++) {
    const c = text.charCodeAt(end);
    const pair = c >= 0xd800 && c <= 0xdbff && end + 1 < text.length;
    end += pair && (text.charCodeAt(end + 1) & 0xfc00) === 0xdc00 ? 2 : 1;
  }
  return end >= text.length ? text : text.slice(0, end) + ELLIPSIS;
}

// The names as drawn, one per node.
export function shownNames(names) {
  return names.map((name) => shortened(name));
}
