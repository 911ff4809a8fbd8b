// What a data block may carry about its nodes beside their names and groups, from inputs that
// hold more than two numbered tables: ids, sizes, colours, positions, other columns, and the
// names of the groups. Each field is read only where it has one element per node (or, for the
// groups, a name for each number); a field that is there but cannot be read is left out and
// named in `ignored`, so that the page draws as without it and says so once.

function isList(v, n) {
  return Array.isArray(v) && v.length === n;
}

function textOrNull(v) {
  return v === null || v === undefined ? null : String(v);
}

function finiteNumber(v) {
  return typeof v === 'number' && Number.isFinite(v);
}

// {ids, sizes, colours, givenXY, attributes, groupNames, ignored}: nodes is x.nodes, n its count, and
// groups x.groups. Where a field is absent it is null (groupNames: an empty map).
/** @returns {Partial<import('../contracts.js').PreparedNetwork>} */
export function readNodeFields(nodes, n, groups) {
  const ignored = [];
  const list = (name) => {
    const v = nodes[name];
    if (v === undefined) return null;
    if (isList(v, n)) return v;
    ignored.push('nodes.' + name);
    return null;
  };

  const idList = list('id');
  const ids = idList && idList.map((v) => textOrNull(v) ?? '');

  // A size that is not a positive number is no size: that node is drawn as usual.
  const sizeList = list('size');
  let sizes = null;
  if (sizeList) {
    sizes = new Float64Array(n);
    for (let i = 0; i < n; i++) {
      const s = sizeList[i];
      sizes[i] = finiteNumber(s) && s > 0 ? s : NaN;
    }
  }

  const colourList = list('colour');
  const colours = colourList && colourList.map((c) => (typeof c === 'string' ? c : null));

  // Positions count only where every node has both.
  const xs = list('x');
  const ys = list('y');
  let xy = null;
  if (xs && ys && xs.every(finiteNumber) && ys.every(finiteNumber)) {
    xy = new Float64Array(2 * n);
    for (let i = 0; i < n; i++) {
      xy[2 * i] = xs[i];
      xy[2 * i + 1] = ys[i];
    }
  }

  return {
    ids,
    sizes,
    colours,
    givenXY: xy,
    attributes: readAttributes(nodes.attributes, n, ignored),
    groupNames: readGroupNames(groups, ignored),
    ignored,
  };
}

// [{name, values}]: the columns of {"name": [...], "value": [[...], ...]} that have a value for
// every node, as the block holds them (a text, a number or null; ../view/selection-panel.js
// shows them), not copied: a million nodes' columns are the largest part of their block.
function readAttributes(a, n, ignored) {
  if (a === undefined) return [];
  const names = a && typeof a === 'object' && Array.isArray(a.name) ? a.name : null;
  const values = names && Array.isArray(a.value) ? a.value : null;
  if (!values || values.length !== names.length) {
    ignored.push('nodes.attributes');
    return [];
  }
  const columns = [];
  names.forEach((name, j) => {
    if (!isList(values[j], n)) {
      ignored.push('nodes.attributes ' + JSON.stringify(String(name)));
      return;
    }
    columns.push({name: String(name), values: values[j]});
  });
  return columns;
}

// The name of each group number, from {"group": [...], "name": [...]}.
function readGroupNames(g, ignored) {
  const names = new Map();
  if (g === undefined) return names;
  if (!(g && typeof g === 'object' && Array.isArray(g.group) && isList(g.name, g.group.length))) {
    ignored.push('groups');
    return names;
  }
  g.group.forEach((group, j) => {
    if (!names.has(group) && g.name[j] !== null && g.name[j] !== undefined) {
      names.set(group, String(g.name[j]));
    }
  });
  return names;
}
