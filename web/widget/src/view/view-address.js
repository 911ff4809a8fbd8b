// The view as the text of the page address after "#", and back: where the view is centred and
// how far it is zoomed, the selected node, the hidden groups, the degree filter, the forces, the
// pause, the pinned nodes, and the choices of nodes sized by their links, pictures with the
// legend, the palette and the PNG's scale (./picture-choices.js). Only what differs from the
// page as it opens is written, so an ordinary view reads as a few words:
//
//   at=120.5,-33.2&zoom=2.5&node=17&hide=3,4&degree=2&repulsion=60&length=80&strength=0.5
//   &paused=140&sized=1&legend=0&palette=distinct&png=2&pin=17@120.5,-33.2;18@10,4
//
// Nodes are numbered from 1 as in the nodes file; groups are named as the legend names them;
// positions are the layout's own units; "paused" holds the layout step the layout was paused
// at, so that a page opened with the address stops at the same step ("no" where a page that
// opens paused runs). An address is untrusted
// text: anything that is not such a view, in range for this network, is refused whole, and the
// page opens as written.
import {groupText} from './dom.js';
import {CHOICE_FIELDS, DEFAULT_CHOICES} from './picture-choices.js';

export const MAX_ADDRESS = 4000; // characters written; pins beyond are left out
// Pins read; those beyond are dropped. An address of the page's own holds far fewer, and each
// pin costs the layout work on every step.
export const MAX_PINS = 1000;
const MAX_READ = 1 << 20; // longer addresses are refused unread
const MAX_COORDINATE = 1e9;
export const ZOOM_EXTENT = [1 / 256, 64];

// The view a page opens with. forces: the page's own ({repulsion, length, strength});
// opensPaused: whether its layout opens paused, as a network that brings its positions does.
export function defaultView(forces, opensPaused = false) {
  return {
    centre: null, // [x, y] in the middle of the element, with zoom; null while fitted
    zoom: null,
    selected: -1, // a node's place in the table, from 0
    hidden: [], // legend entries, in order
    degree: 0,
    forces: {...forces},
    pausedAt: opensPaused ? 0 : null, // the step the layout was paused at, or null while it runs
    pins: [], // [node, x, y], in the order they were pinned
    ...DEFAULT_CHOICES, // sized, pictureLegend, palette, pngScale
  };
}

// The shortest decimal text that keeps v to the given step (a power of ten).
function decimal(v, step) {
  const places = Math.max(0, -Math.round(Math.log10(step)));
  const text = v.toFixed(places);
  const trimmed = places ? text.replace(/\.?0+$/, '') : text;
  return trimmed === '-0' ? '0' : trimmed;
}

// Five significant digits.
function significant(v) {
  return String(Number(v.toPrecision(5)));
}

function clamp(v, min, max) {
  return Math.min(max, Math.max(min, v));
}

// A coordinate as the reader takes it: within its range, to the given step.
function place(v, step) {
  return decimal(clamp(v, -MAX_COORDINATE, MAX_COORDINATE), step);
}

// A zoom as the reader takes it. The smallest zoom's five digits round up, so none falls out.
function zoomText(zoom) {
  return significant(clamp(zoom, ZOOM_EXTENT[0], ZOOM_EXTENT[1]));
}

const finite = (...values) => values.every(Number.isFinite);

// {text, pinsKept, groupsLeft}: the address text of a view (no "#"; empty for the view a page
// opens with), and what had to be left out for it to stay within MAX_ADDRESS characters. Every
// number is written within the range decodeView takes, so a view the page can reach (pins far
// out, a fit beyond the zoom limits) reads back as the nearest view it can hold, not as none.
// context: {groups (legend entries' values), forces (the page's), ranges (./forces.js), when
// the forces are to be kept within them, opensPaused}.
export function encodeView(view, context) {
  const parts = [];
  if (view.centre && view.zoom && finite(view.zoom, ...view.centre)) {
    const zoom = zoomText(view.zoom);
    // Steps small enough that the view moves by no more than a twentieth of a pixel.
    const step = Math.pow(10, Math.floor(Math.log10(0.05 / Number(zoom))));
    parts.push('at=' + place(view.centre[0], step) + ',' + place(view.centre[1], step));
    parts.push('zoom=' + zoom);
  }
  if (view.selected >= 0) parts.push('node=' + (view.selected + 1));
  let groupsLeft = false;
  if (view.hidden.length) {
    const names = (list) => list.map((g) => encodeURIComponent(groupText(context.groups[g])));
    const hiding = new Set(view.hidden);
    const shown = context.groups.map((_, g) => g).filter((g) => !hiding.has(g));
    const hide = 'hide=' + names(view.hidden).join(',');
    const only = 'only=' + names(shown).join(',');
    const groups = only.length < hide.length ? only : hide;
    if (groups.length <= MAX_ADDRESS / 2) parts.push(groups);
    else groupsLeft = true;
  }
  if (view.degree > 0) parts.push('degree=' + view.degree);
  for (const name of ['repulsion', 'length', 'strength']) {
    const range = context.ranges?.[name];
    const v = range ? clamp(view.forces[name], range.min, range.max) : view.forces[name];
    if (v !== context.forces[name] && finite(v)) parts.push(name + '=' + decimal(v, 0.01));
  }
  const pausedAt = view.pausedAt === null ? null : clamp(Math.round(view.pausedAt), 0, 1e9);
  // A page that opens paused says so where it runs.
  if (context.opensPaused && pausedAt === null) parts.push('paused=no');
  else if (pausedAt !== null && !(context.opensPaused && pausedAt === 0)) {
    parts.push('paused=' + pausedAt);
  }
  for (const [name, field] of Object.entries(CHOICE_FIELDS)) {
    const v = view[name];
    if (v !== DEFAULT_CHOICES[name] && field.values.includes(v)) {
      parts.push(field.key + '=' + field.text(v));
    }
  }
  let text = parts.join('&');
  let pinsKept = 0;
  if (view.pins.length) {
    let pins = (text ? '&' : '') + 'pin=';
    for (const [i, x, y] of view.pins) {
      if (!finite(x, y)) continue;
      const pin = (pinsKept ? ';' : '') + (i + 1) + '@' + place(x, 0.1) + ',' + place(y, 0.1);
      if (text.length + pins.length + pin.length > MAX_ADDRESS) break;
      pins += pin;
      pinsKept++;
    }
    if (pinsKept) text += pins;
  }
  return {text, pinsKept, groupsLeft};
}

const NUMBER = /^-?\d{1,15}(\.\d{1,15})?$/;
const COUNT = /^\d{1,15}$/;
const PIN = /^(\d{1,15})@(-?\d{1,15}(?:\.\d{1,15})?),(-?\d{1,15}(?:\.\d{1,15})?)$/;

class Refused extends Error {}

function refuse(why) {
  throw new Refused(why);
}

function number(text, what, min, max) {
  if (!NUMBER.test(text)) refuse(what + ' is not a number');
  const v = Number(text);
  if (!(v >= min && v <= max)) refuse(what + ' ' + text + ' is out of range');
  return v;
}

function count(text, what, min, max) {
  if (!COUNT.test(text)) refuse(what + ' is not a whole number');
  const v = Number(text);
  if (!(v >= min && v <= max)) refuse(what + ' ' + text + ' is out of range');
  return v;
}

function node(text, n) {
  return count(text, 'node', 1, n) - 1;
}

function coordinate(text, what) {
  return number(text, what, -MAX_COORDINATE, MAX_COORDINATE);
}

function unescaped(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return refuse('it holds a broken escape');
  }
}

// The legend entries named in a list of group names.
function groupsNamed(list, context) {
  const byName = new Map();
  context.groups.forEach((group, g) => {
    const name = groupText(group);
    if (!byName.has(name)) byName.set(name, []);
    byName.get(name).push(g);
  });
  const found = new Set();
  for (const item of list === '' ? [] : list.split(',')) {
    const entries = byName.get(unescaped(item));
    if (!entries) refuse('the network has no group ' + JSON.stringify(unescaped(item)));
    for (const g of entries) found.add(g);
  }
  return found;
}

// {view, problem, pinsDropped}: the view an address text holds (with or without its "#"), or
// the default view and why the text was refused (problem is null for an empty text or a good
// one); pinsDropped counts the pins past MAX_PINS that were left out. Never throws.
// context: {n, groups, maxDegree, forces (the page's), ranges (./forces.js), opensPaused}.
export function decodeView(address, context) {
  const view = defaultView(context.forces, context.opensPaused);
  try {
    const text = String(address ?? '').replace(/^#/, '');
    if (!text) return {view, problem: null, pinsDropped: 0};
    if (text.length > MAX_READ) refuse('it is ' + text.length + ' characters long');
    const seen = new Set();
    for (const part of text.split('&')) {
      const equals = part.indexOf('=');
      if (equals < 0) refuse(JSON.stringify(part.slice(0, 40)) + ' is not a setting');
      const key = part.slice(0, equals);
      const raw = part.slice(equals + 1);
      if (seen.has(key)) refuse(key + ' is given twice');
      seen.add(key);
      const value = key === 'hide' || key === 'only' ? raw : unescaped(raw);
      read(view, key, value, context);
    }
    if (seen.has('hide') && seen.has('only')) refuse('hide and only are both given');
    if (seen.has('at') !== seen.has('zoom')) refuse('at and zoom go together');
    const pinsDropped = Math.max(0, view.pins.length - MAX_PINS);
    view.pins.length -= pinsDropped;
    return {view, problem: null, pinsDropped};
  } catch (e) {
    const why = e instanceof Refused ? e.message : 'it could not be read';
    return {view: defaultView(context.forces, context.opensPaused), problem: why, pinsDropped: 0};
  }
}

function read(view, key, value, context) {
  switch (key) {
    case 'at': {
      const xy = value.split(',');
      if (xy.length !== 2) refuse('at is not two numbers');
      view.centre = [coordinate(xy[0], 'at'), coordinate(xy[1], 'at')];
      break;
    }
    case 'zoom':
      view.zoom = number(value, 'zoom', ZOOM_EXTENT[0], ZOOM_EXTENT[1]);
      break;
    case 'node':
      view.selected = node(value, context.n);
      break;
    case 'hide':
      view.hidden = [...groupsNamed(value, context)].sort((a, b) => a - b);
      break;
    case 'only': {
      const shown = groupsNamed(value, context);
      view.hidden = context.groups.map((_, g) => g).filter((g) => !shown.has(g));
      break;
    }
    case 'degree':
      view.degree = count(value, 'degree', 0, context.maxDegree);
      break;
    case 'repulsion':
    case 'length':
    case 'strength': {
      const range = context.ranges[key];
      view.forces[key] = number(value, key, range.min, range.max);
      break;
    }
    case 'paused':
      view.pausedAt = value === 'no' ? null : count(value, 'paused', 0, 1e9);
      break;
    case 'pin': {
      const pinned = new Set();
      for (const item of value.split(';')) {
        const m = PIN.exec(item);
        if (!m) refuse('pin ' + JSON.stringify(item.slice(0, 40)) + ' is not node@x,y');
        const i = node(m[1], context.n);
        if (pinned.has(i)) refuse('node ' + m[1] + ' is pinned twice');
        pinned.add(i);
        view.pins.push([i, coordinate(m[2], 'pin'), coordinate(m[3], 'pin')]);
      }
      break;
    }
    default: {
      const choice = Object.entries(CHOICE_FIELDS).find(([, field]) => field.key === key);
      if (!choice) refuse(JSON.stringify(key.slice(0, 40)) + ' is not a setting of the view');
      const [name, field] = choice;
      const at = field.values.map(field.text).indexOf(value);
      if (at < 0) refuse(key + ' ' + JSON.stringify(value.slice(0, 40)) + ' is not one it takes');
      view[name] = field.values[at];
    }
  }
}
