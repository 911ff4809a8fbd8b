// Saving the positions of the nodes (./positions-export.js) as a download named after the page's
// file.
import {pictureFileName} from './file-name.js';
import {positionsCsv, positionsJson} from './positions-export.js';
import {download} from './save-picture.js';

// format: 'csv' or 'json'.
export function savePositions(view, format) {
  const text =
    format === 'csv' ? positionsCsv(view.net, view.xy) : positionsJson(view.net, view.xy);
  const type = format === 'csv' ? 'text/csv' : 'application/json';
  const blob = new Blob([text], {type: type + ';charset=utf-8'});
  download(view.el, blob, pictureFileName(location.href, document.title, format));
}
