// What the widget sets on the page it draws in, since the page's own text cannot carry it: a
// viewport for phones (else a phone lays the page out a desktop wide and shows it at a third of
// its size), the language of the page's words, for screen readers and for hyphenation, and the
// tab's title, which leads with the page's file name (./file-name.js). What the page already says is left as it is. The page's body is as wide as the
// window and has a padding besides, which on a phone makes the page wider than the screen: its
// box takes the padding in.
import {tabTitle} from './file-name.js';

export const PAGE_LANGUAGE = 'en';

export function setUpPage(doc) {
  if (!doc.querySelector('meta[name="viewport"]')) {
    const meta = doc.createElement('meta');
    meta.name = 'viewport';
    meta.content = 'width=device-width, initial-scale=1';
    (doc.head || doc.documentElement).appendChild(meta);
  }
  if (!doc.documentElement.getAttribute('lang')) {
    doc.documentElement.setAttribute('lang', PAGE_LANGUAGE);
  }
  if (doc.body) doc.body.style.boxSizing = 'border-box';
  const title = tabTitle(String(doc.location), doc.title);
  if (title !== doc.title) doc.title = title;
}

function manualLine(doc) {
  for (const part of doc.body.children) {
    if (part.tagName === 'FONT' && /^User manual:/.test(part.textContent)) return part;
  }
  return null;
}

// The page's parts as landmarks a screen reader goes between: the line naming the manual, at the
// top of the page, and the network, which fills the rest. The network's box is moved below that
// line (which a narrow screen wraps), so that the controls at its top do not cover it.
export function arrangePage(doc, el) {
  const line = manualLine(doc);
  if (line && !line.getAttribute('role')) {
    line.setAttribute('role', 'complementary');
    line.setAttribute('aria-label', 'User manual');
    // Its cyan has a contrast of 1.25 to the white page: a darker cyan reads (6 to 1).
    line.style.color = '#006b75';
  }
  const holder = el.parentElement;
  if (!holder || holder === doc.body) return;
  if (!holder.getAttribute('role')) holder.setAttribute('role', 'main');
  if (!line || getComputedStyle(holder).position !== 'absolute') return;
  const written = holder.style.top; // the page's own
  const clear = () => {
    holder.style.top = written;
    const below = line.getBoundingClientRect().bottom + 2;
    if (below > holder.getBoundingClientRect().top) holder.style.top = Math.ceil(below) + 'px';
  };
  clear();
  addEventListener('resize', clear);
}

// Whether the main pointer is a finger rather than a mouse: controls are then made larger.
export function coarsePointer() {
  return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
}
