// The note in the bottom right corner that tells of links left out because they name a node the
// nodes file does not hold, with a button that dismisses it. No note where none was left out.
import {element} from './dom.js';

// The note's words for a network read by readNetwork (../data/network.js).
export function skippedLinksText(net) {
  const count = net.skipped;
  return (
    count +
    (count === 1 ? ' link refers to a node that is' : ' links refer to nodes that are') +
    ' not in the nodes file' +
    (net.skippedToNodeZero ? '; node numbers start at 1' : '') +
    (count === 1 ? '. It is' : '. They are') +
    ' left out.'
  );
}

export function buildSkippedNote(el, net) {
  if (!net.skipped) return null;
  const close = element('button', {
    type: 'button',
    className: 'fn-close',
    'aria-label': 'Dismiss the note',
    text: '\u00d7',
  });
  const note = element('div', {className: 'fn-note fn-box', role: 'note'}, [
    element('p', {text: skippedLinksText(net)}),
    close,
  ]);
  close.addEventListener('click', () => {
    note.hidden = true;
    el.focus({preventScroll: true});
  });
  el.appendChild(note);
  return note;
}
