// Force-network widget of the network page, registered with the page runtime as "forceNetwork".
//
// It reads the data block's x.links (parallel lists source, target, value, colour, with 0-based
// node positions), x.nodes (parallel lists name, group) and x.options, and draws the network as
// a force-directed layout on a canvas. The layout runs in a worker built from a Blob of this
// script's own text (a page opened from a file can start no worker from a file URL), or on the
// page's thread where no worker can be had, so the drawing never waits on the layout. Drawing
// uses WebGL 2 where the browser has it and a 2D canvas otherwise; both batch their work.
//
// Nothing from the data is ever run: linkWidth and colourScale are recognised texts, not code.
//
// For automation the widget element carries data-nodes and data-links (what is drawn),
// data-state ("running" while the layout moves, "settled" once it rests), and a read-only
// property forceNetwork that reports what the last frame drew. While a large network moves,
// frames draw its links at a lower resolution and only an even sample of them; at rest, all.
(function () {
  'use strict';

  // The twenty-colour category scheme named by "colourScale"; groups take its colours in the
  // order in which they first appear in the node table.
  var CATEGORY20 = [
    '#1f77b4', '#aec7e8', '#ff7f0e', '#ffbb78', '#2ca02c', '#98df8a', '#d62728',
    '#ff9896', '#9467bd', '#c5b0d5', '#8c564b', '#c49c94', '#e377c2', '#f7b6d2',
    '#7f7f7f', '#c7c7c7', '#bcbd22', '#dbdb8d', '#17becf', '#9edae5',
  ];
  // The one linkWidth text pages are written with; any other text also gets the square root.
  var SQRT_WIDTH_TEXT = 'function(d) { return Math.sqrt(d.value)}';
  var FALLBACK_LINK_COLOUR = '#999999';

  var NODE_RADIUS = 6;         // world units, like the rest of the drawing
  var HOVER_GROWTH = 1.8;      // the node under the pointer is drawn this much larger
  var MIN_NODE_PX = 1.5;       // far out, nodes stay visible dots
  var LINK_ALPHA = 0.6;
  var DIM_LINK_ALPHA = 0.08;   // links and nodes away from the hovered node fade
  var DIM_NODE_ALPHA = 0.25;
  var ARROW_LENGTH = 8;        // world units, grown with the link width
  var MIN_LABEL_PX = 7;        // names smaller than this on screen are not drawn...
  var MAX_LABELS = 2000;       // ...nor more than this many in one frame
  var LEGEND_ROWS = 12;
  var SETTLE_MS = 300;         // a view still this long after zooming gets a full frame
  var SPIRAL_STEP = 10 * Math.sqrt(Math.PI); // one node per this side squared of initial area

  // ---------------------------------------------------------------------------------------------
  // Reading the data block

  function isArray(v) {
    return Array.isArray(v);
  }

  function finiteOr(v, fallback) {
    return typeof v === 'number' && isFinite(v) ? v : fallback;
  }

  function clamp01(v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
  }

  // Parses CSS colour texts to RGBA bytes through a 2D context, which knows every colour the
  // browser knows. A text the context rejects gives null.
  function colourReader() {
    var ctx = document.createElement('canvas').getContext('2d');
    var cache = new Map();
    return function (text) {
      if (typeof text !== 'string') return null;
      if (cache.has(text)) return cache.get(text);
      ctx.fillStyle = '#010203';
      ctx.fillStyle = text;
      var first = ctx.fillStyle;
      ctx.fillStyle = '#030201';
      ctx.fillStyle = text;
      var rgba = first === ctx.fillStyle ? parseCanonicalColour(first) : null;
      cache.set(text, rgba);
      return rgba;
    };
  }

  // The context reports "#rrggbb" or "rgba(r, g, b, a)".
  function parseCanonicalColour(text) {
    if (text.charAt(0) === '#') {
      var v = parseInt(text.slice(1), 16);
      return [(v >> 16) & 255, (v >> 8) & 255, v & 255, 255];
    }
    var parts = text.replace(/[^0-9.,]/g, '').split(',').map(Number);
    return [parts[0], parts[1], parts[2], Math.round(finiteOr(parts[3], 1) * 255)];
  }

  // The node and link tables as flat arrays. Links that name a node the table does not hold
  // are left out and counted.
  function readNetwork(x, nodeId, groupId) {
    x = x && typeof x === 'object' ? x : {};
    var nodes = x.nodes && typeof x.nodes === 'object' ? x.nodes : {};
    var links = x.links && typeof x.links === 'object' ? x.links : {};
    var names = isArray(nodes[nodeId]) ? nodes[nodeId] : isArray(nodes.name) ? nodes.name : [];
    var groups = isArray(nodes[groupId]) ? nodes[groupId] : isArray(nodes.group) ? nodes.group : [];
    var n = names.length;
    var net = {n: n, names: new Array(n), groups: new Array(n)};
    for (var i = 0; i < n; i++) {
      net.names[i] = names[i] == null ? '' : String(names[i]);
      net.groups[i] = groups[i];
    }

    var sources = isArray(links.source) ? links.source : [];
    var targets = isArray(links.target) ? links.target : [];
    var values = isArray(links.value) ? links.value : [];
    var colours = isArray(links.colour) ? links.colour : [];
    var given = Math.min(sources.length, targets.length);
    var source = new Int32Array(given), target = new Int32Array(given);
    var value = new Float64Array(given), colour = new Array(given);
    var m = 0;
    for (var k = 0; k < given; k++) {
      var s = sources[k], t = targets[k];
      if (!(Number.isInteger(s) && s >= 0 && s < n && Number.isInteger(t) && t >= 0 && t < n)) {
        continue;
      }
      source[m] = s;
      target[m] = t;
      value[m] = finiteOr(values[k], 1);
      colour[m] = colours[k];
      m++;
    }
    net.m = m;
    net.skipped = given - m;
    net.source = source.subarray(0, m);
    net.target = target.subarray(0, m);
    net.value = value.subarray(0, m);
    net.colour = colour.slice(0, m);
    return net;
  }

  // A CSS font list for the names: the family asked for (only letters, digits, blanks, "_" and
  // "-" kept), then the generic family it belongs to, which also stands in for "Sans Serif".
  function readFontFamily(v) {
    var family = typeof v === 'string' ? v.replace(/[^A-Za-z0-9 _-]/g, '').trim() : '';
    var generic = /sans|arial|helvetica|verdana/i.test(family) ? 'sans-serif' : 'serif';
    return (family ? '"' + family + '", ' : '') + generic;
  }

  function readPalette(text) {
    var name = typeof text === 'string' && /scheme(\w+)/.exec(text);
    if (name && name[1] !== 'Category20' && window.d3) {
      var scheme = window.d3['scheme' + name[1]];
      if (isArray(scheme) && scheme.length && scheme.every(function (c) {
        return typeof c === 'string';
      })) {
        return scheme;
      }
    }
    return CATEGORY20;
  }

  // The drawing options, each read as the value it must be, with a usable value where the page
  // holds something else.
  function readStyle(o) {
    o = o && typeof o === 'object' ? o : {};
    if (o.linkWidth !== undefined && o.linkWidth !== SQRT_WIDTH_TEXT) {
      console.warn('forceNetwork: linkWidth ' + JSON.stringify(o.linkWidth) +
                   ' is not a known width; links are drawn with the square root of their value');
    }
    var size = finiteOr(o.fontSize, 12);
    return {
      charge: finiteOr(o.charge, -30),
      distance: finiteOr(o.linkDistance, 30),
      arrows: o.arrows === 1 || o.arrows === true,
      fontSize: size > 0 ? size : 12,
      fontFamily: readFontFamily(o.fontFamily),
      opacity: clamp01(finiteOr(o.opacity, 1)),
      nameAlpha: clamp01(finiteOr(o.opacityNoHover, 0)),
      palette: readPalette(o.colourScale),
      nodeId: typeof o.NodeID === 'string' ? o.NodeID : 'name',
      groupId: typeof o.Group === 'string' ? o.Group : 'group',
    };
  }

  // Colours, widths and neighbours, prepared once for drawing and hover.
  function prepareNetwork(net, style) {
    var readColour = colourReader();
    var scale = window.d3.scaleOrdinal(style.palette);
    var n = net.n, m = net.m;
    net.nodeColour = new Array(n);
    net.nodeRGBA = new Uint8Array(4 * n);
    for (var i = 0; i < n; i++) {
      var c = scale(net.groups[i]);
      net.nodeColour[i] = c;
      net.nodeRGBA.set(readColour(c) || [0, 0, 0, 255], 4 * i);
    }
    net.legend = scale.domain().map(function (g) {
      return {group: g, colour: scale(g)};
    });

    var fallback = readColour(FALLBACK_LINK_COLOUR), badColour = null, badCount = 0;
    net.linkRGBA = new Uint8Array(4 * m);
    net.linkCSS = new Array(m);
    net.width = new Float32Array(m);
    for (var k = 0; k < m; k++) {
      var rgba = readColour(net.colour[k]);
      if (!rgba) {
        if (!badCount) badColour = net.colour[k];
        badCount++;
        rgba = fallback;
      }
      net.linkRGBA.set(rgba, 4 * k);
      net.linkCSS[k] = 'rgb(' + rgba[0] + ',' + rgba[1] + ',' + rgba[2] + ')';
      var w = Math.sqrt(net.value[k]);
      net.width[k] = w > 0 ? w : 0;
    }
    if (badCount) {
      console.warn('forceNetwork: ' + badCount + ' link(s) have a colour that is not a CSS colour' +
                   ' (such as ' + JSON.stringify(badColour) + ') and are drawn grey');
    }

    // Neighbours of each node, as offsets into one list of link numbers.
    var degree = new Int32Array(n + 1);
    for (k = 0; k < m; k++) {
      degree[net.source[k] + 1]++;
      degree[net.target[k] + 1]++;
    }
    for (i = 0; i < n; i++) degree[i + 1] += degree[i];
    var fill = degree.slice(0, n), incident = new Int32Array(2 * m);
    for (k = 0; k < m; k++) {
      incident[fill[net.source[k]]++] = k;
      incident[fill[net.target[k]]++] = k;
    }
    net.firstIncident = degree;
    net.incident = incident;
  }

  // Starting places: nodes in breadth-first order along a spiral with one node per equal area,
  // so that linked nodes start near each other and the first frames stay untangled.
  function initialPositions(net) {
    var n = net.n, xy = new Float32Array(2 * n);
    var seen = new Uint8Array(n), queue = new Int32Array(n), head = 0, tail = 0, placed = 0;
    for (var start = 0; start < n; start++) {
      if (seen[start]) continue;
      seen[start] = 1;
      queue[tail++] = start;
      while (head < tail) {
        var i = queue[head++];
        var r = SPIRAL_STEP * Math.sqrt(placed / Math.PI), angle = 2 * Math.sqrt(Math.PI * placed);
        xy[2 * i] = r * Math.cos(angle);
        xy[2 * i + 1] = r * Math.sin(angle);
        placed++;
        for (var e = net.firstIncident[i]; e < net.firstIncident[i + 1]; e++) {
          var k = net.incident[e], j = net.source[k] === i ? net.target[k] : net.source[k];
          if (!seen[j]) {
            seen[j] = 1;
            queue[tail++] = j;
          }
        }
      }
    }
    return xy;
  }

  // ---------------------------------------------------------------------------------------------
  // The layout: velocity Verlet with decay, a link force, a Barnes-Hut many-body force and a
  // centring force, cooled from alpha 1 to 0.001 in 300 ticks, at most one tick per 16 ms.
  // This function's text is also the worker's code, so it uses nothing from outside itself.
  //
  // Messages in: {type: 'start', n, xy, source, target, charge, distance}, {type: 'drag', i, x, y}
  // (fixes node i there and keeps the layout warm), {type: 'release', i}, {type: 'stop'}.
  // Messages out: {type: 'positions', xy, state: 'running' | 'settled', ticks}.
  function forceLayoutEngine(post, now, later, cancel) {
    var ALPHA_MIN = 0.001, ALPHA_DECAY = 1 - Math.pow(0.001, 1 / 300), VELOCITY_KEEP = 0.6;
    var THETA2 = 0.81, DIST_MIN2 = 1, MAX_DEPTH = 32, TICK_MS = 16;
    var n = 0, m = 0, x, y, vx, vy, fixed, fx, fy;
    var src, tgt, linkStrength, linkBias, charge = -30, distance = 30;
    var alpha = 1, alphaTarget = 0, ticks = 0, timer = null, stopped = false;
    var seed = 1;

    // Quadtree cells, in creation order, so every child comes after its parent.
    var capacity = 0, cells = 0, cx0, cy0, csize, child, split, first, next, mass, weight, mx, my;
    var stack = new Int32Array(4 * MAX_DEPTH + 8);

    function jiggle() {
      seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
      return (seed / 4294967296 - 0.5) * 1e-6;
    }

    function grow(need) {
      var old = capacity;
      capacity = Math.max(need, 2 * capacity, 64);
      function more(Type, a, width) {
        var b = new Type(capacity * width);
        if (a) b.set(a.subarray(0, old * width));
        return b;
      }
      cx0 = more(Float64Array, cx0, 1);
      cy0 = more(Float64Array, cy0, 1);
      csize = more(Float64Array, csize, 1);
      child = more(Int32Array, child, 4);
      split = more(Uint8Array, split, 1);
      first = more(Int32Array, first, 1);
      mass = more(Float64Array, mass, 1);
      weight = more(Float64Array, weight, 1);
      mx = more(Float64Array, mx, 1);
      my = more(Float64Array, my, 1);
    }

    function newCell(x0, y0, size) {
      if (cells === capacity) grow(cells + 1);
      var c = cells++;
      cx0[c] = x0;
      cy0[c] = y0;
      csize[c] = size;
      child[4 * c] = child[4 * c + 1] = child[4 * c + 2] = child[4 * c + 3] = -1;
      split[c] = 0;
      first[c] = -1;
      return c;
    }

    function quadrant(i, c) {
      var half = csize[c] / 2;
      return (x[i] >= cx0[c] + half ? 1 : 0) | (y[i] >= cy0[c] + half ? 2 : 0);
    }

    function childCell(c, q) {
      var k = child[4 * c + q];
      if (k < 0) {
        var half = csize[c] / 2;
        k = newCell(cx0[c] + (q & 1) * half, cy0[c] + (q >> 1) * half, half);
        child[4 * c + q] = k;
      }
      return k;
    }

    // A leaf holds a chain of points; a chain of more than one is of coincident points, or of
    // points at the deepest level.
    function insert(i) {
      var c = 0;
      for (var depth = 0;; depth++) {
        if (split[c]) {
          c = childCell(c, quadrant(i, c));
          continue;
        }
        var j = first[c];
        if (j < 0 || depth >= MAX_DEPTH || (x[j] === x[i] && y[j] === y[i])) {
          next[i] = j;
          first[c] = i;
          return;
        }
        var moved = childCell(c, quadrant(j, c));
        first[moved] = j;
        first[c] = -1;
        split[c] = 1;
      }
    }

    function buildTree() {
      var x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity, i;
      for (i = 0; i < n; i++) {
        if (x[i] < x0) x0 = x[i];
        if (x[i] > x1) x1 = x[i];
        if (y[i] < y0) y0 = y[i];
        if (y[i] > y1) y1 = y[i];
      }
      cells = 0;
      newCell(x0, y0, Math.max(x1 - x0, y1 - y0, 1e-6) * 1.0001);
      for (i = 0; i < n; i++) insert(i);
      for (var c = cells - 1; c >= 0; c--) {
        var w = 0, sx = 0, sy = 0;
        if (split[c]) {
          for (var q = 0; q < 4; q++) {
            var k = child[4 * c + q];
            if (k >= 0 && weight[k] > 0) {
              w += weight[k];
              sx += mx[k] * weight[k];
              sy += my[k] * weight[k];
            }
          }
        } else {
          for (var p = first[c]; p >= 0; p = next[p]) {
            w++;
            sx += x[p];
            sy += y[p];
          }
        }
        weight[c] = w;
        mass[c] = w * charge;
        mx[c] = w ? sx / w : 0;
        my[c] = w ? sy / w : 0;
      }
    }

    function manyBody() {
      buildTree();
      var px = x, py = y, qx = vx, qy = vy, heap = stack, w = weight, cmx = mx, cmy = my;
      var cm = mass, size = csize, kids = child, inner = split, head = first, chain = next;
      var a = alpha, strength = charge;
      for (var i = 0; i < n; i++) {
        var xi = px[i], yi = py[i], ax = 0, ay = 0, top = 0;
        heap[top++] = 0;
        while (top) {
          var c = heap[--top];
          if (!w[c]) continue;
          var dx = cmx[c] - xi, dy = cmy[c] - yi, l = dx * dx + dy * dy, f, side = size[c];
          if (side * side / THETA2 < l) {
            if (l < DIST_MIN2) l = Math.sqrt(DIST_MIN2 * l);
            f = cm[c] * a / l;
            ax += dx * f;
            ay += dy * f;
          } else if (inner[c]) {
            for (var q = 4 * c; q < 4 * c + 4; q++) {
              if (kids[q] >= 0) heap[top++] = kids[q];
            }
          } else {
            for (var j = head[c]; j >= 0; j = chain[j]) {
              if (j === i) continue;
              dx = px[j] - xi || jiggle();
              dy = py[j] - yi || jiggle();
              l = dx * dx + dy * dy;
              if (l < DIST_MIN2) l = Math.sqrt(DIST_MIN2 * l);
              f = strength * a / l;
              ax += dx * f;
              ay += dy * f;
            }
          }
        }
        qx[i] += ax;
        qy[i] += ay;
      }
    }

    // Hot loops read the tables through locals: the engine's own variables live in a closure,
    // which engines reload on every access.
    function linkForce() {
      var px = x, py = y, qx = vx, qy = vy, from = src, to = tgt, strength = linkStrength;
      var bias = linkBias, a = alpha, d = distance;
      for (var k = 0; k < m; k++) {
        var s = from[k], t = to[k];
        var dx = px[t] + qx[t] - px[s] - qx[s] || jiggle();
        var dy = py[t] + qy[t] - py[s] - qy[s] || jiggle();
        var l = Math.sqrt(dx * dx + dy * dy);
        l = (l - d) / l * a * strength[k];
        dx *= l;
        dy *= l;
        var b = bias[k];
        qx[t] -= dx * b;
        qy[t] -= dy * b;
        qx[s] += dx * (1 - b);
        qy[s] += dy * (1 - b);
      }
    }

    function centre() {
      var sx = 0, sy = 0, i;
      for (i = 0; i < n; i++) {
        sx += x[i];
        sy += y[i];
      }
      sx /= n;
      sy /= n;
      for (i = 0; i < n; i++) {
        x[i] -= sx;
        y[i] -= sy;
      }
    }

    function tick() {
      alpha += (alphaTarget - alpha) * ALPHA_DECAY;
      linkForce();
      if (charge) manyBody();
      centre();
      for (var i = 0; i < n; i++) {
        if (fixed[i]) {
          x[i] = fx[i];
          y[i] = fy[i];
          vx[i] = vy[i] = 0;
        } else {
          x[i] += vx[i] *= VELOCITY_KEEP;
          y[i] += vy[i] *= VELOCITY_KEEP;
          if (!(x[i] === x[i] && y[i] === y[i])) x[i] = y[i] = vx[i] = vy[i] = 0;
        }
      }
      ticks++;
    }

    function positions(state) {
      var out = new Float32Array(2 * n);
      for (var i = 0; i < n; i++) {
        out[2 * i] = x[i];
        out[2 * i + 1] = y[i];
      }
      post({type: 'positions', xy: out, state: state, ticks: ticks}, [out.buffer]);
    }

    function run() {
      timer = null;
      if (stopped) return;
      var began = now();
      tick();
      var settled = alpha < ALPHA_MIN;
      positions(settled ? 'settled' : 'running');
      if (!settled) timer = later(run, Math.max(0, TICK_MS - (now() - began)));
    }

    function wake() {
      if (timer === null && !stopped) timer = later(run, 0);
    }

    function start(msg) {
      n = msg.n;
      m = msg.source.length;
      charge = msg.charge;
      distance = msg.distance;
      x = new Float64Array(n);
      y = new Float64Array(n);
      for (var i = 0; i < n; i++) {
        x[i] = msg.xy[2 * i];
        y[i] = msg.xy[2 * i + 1];
      }
      vx = new Float64Array(n);
      vy = new Float64Array(n);
      fixed = new Uint8Array(n);
      fx = new Float64Array(n);
      fy = new Float64Array(n);
      next = new Int32Array(n);
      src = msg.source;
      tgt = msg.target;
      var count = new Int32Array(n);
      for (var k = 0; k < m; k++) {
        count[src[k]]++;
        count[tgt[k]]++;
      }
      linkStrength = new Float64Array(m);
      linkBias = new Float64Array(m);
      for (k = 0; k < m; k++) {
        var cs = count[src[k]], ct = count[tgt[k]];
        linkStrength[k] = src[k] === tgt[k] ? 0 : 1 / Math.min(cs, ct);
        linkBias[k] = cs / (cs + ct);
      }
      if (n) {
        wake();
      } else {
        positions('settled');
      }
    }

    return function receive(msg) {
      if (msg.type === 'start') {
        start(msg);
      } else if (msg.type === 'drag' && msg.i >= 0 && msg.i < n) {
        fixed[msg.i] = 1;
        fx[msg.i] = msg.x;
        fy[msg.i] = msg.y;
        alphaTarget = 0.3;
        if (alpha < alphaTarget) alpha = Math.max(alpha, ALPHA_MIN);
        wake();
      } else if (msg.type === 'release' && msg.i >= 0 && msg.i < n) {
        fixed[msg.i] = 0;
        alphaTarget = 0;
        wake();
      } else if (msg.type === 'stop') {
        stopped = true;
        if (timer !== null) cancel(timer);
        timer = null;
      }
    };
  }

  function workerMain() {
    /* global forceLayoutEngine */
    var receive = forceLayoutEngine(function (msg, transfer) {
      self.postMessage(msg, transfer);
    }, function () {
      return performance.now();
    }, setTimeout, clearTimeout);
    self.onmessage = function (e) {
      receive(e.data);
    };
  }

  // Starts the layout in a worker, or on this thread when no worker can be had. onMessage gets
  // the engine's messages; the returned send(msg) passes drag, release and stop.
  function startLayout(startMessage, onMessage) {
    var local = null, worker = null, heard = false;
    function runHere() {
      worker = null;
      local = forceLayoutEngine(function (msg) {
        onMessage(msg);
      }, function () {
        return performance.now();
      }, function (f, ms) {
        return setTimeout(f, ms);
      }, function (t) {
        clearTimeout(t);
      });
      local(startMessage);
    }
    try {
      var code = forceLayoutEngine.toString() + '\n(' + workerMain.toString() + ')();\n';
      var url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
      worker = new Worker(url);
      URL.revokeObjectURL(url);
      worker.onmessage = function (e) {
        heard = true;
        onMessage(e.data);
      };
      worker.onerror = function () {
        if (heard || !worker) return;
        worker.terminate();
        runHere();
      };
      // The engine keeps its own copies; the page keeps the tables for drawing.
      worker.postMessage({
        type: 'start', n: startMessage.n, xy: startMessage.xy.slice(),
        source: startMessage.source.slice(), target: startMessage.target.slice(),
        charge: startMessage.charge, distance: startMessage.distance,
      });
    } catch (e) {
      runHere();
    }
    return function send(msg) {
      if (worker) {
        worker.postMessage(msg);
        if (msg.type === 'stop') worker.terminate();
      } else if (local) {
        local(msg);
      }
    };
  }

  // ---------------------------------------------------------------------------------------------
  // Drawing with WebGL 2. Positions reach the GPU once per frame twice over: as a vertex buffer,
  // for the thin links, drawn as lines between shared node vertices with one draw per colour and
  // width; and as a float texture, for what needs both ends of one link or a quad of its own
  // (wide links, arrow heads, nodes). Everything else sits in buffers made once. The links lie
  // in those buffers in two runs, the sample that moving frames of a large network draw and the
  // rest, which frames at rest add; each run is grouped by colour and width.

  var TEX_WIDTH = 1024;
  var MAX_LINE_BUCKETS = 256;  // past this many colours and widths, thin links go one by one
  var LOW_RES_LINKS = 20000;   // from this many links on, moving frames draw links at half size
  var LOW_RES = 0.5;
  // Moving frames of a larger network draw this many of its links, spread evenly over every
  // colour and width; frames at rest draw them all. A software renderer pays for each line
  // whatever its length (100000 lines cost it more than a frame's time), and in the dense parts
  // of a large network most lines hide behind others anyway.
  var MOVING_LINKS = 40000;
  var LINE_LIMIT_PX = 1.5;     // links at most this wide, in device pixels, are drawn as lines

  var GL_COMMON = [
    '#version 300 es',
    'precision highp float;',
    'uniform highp sampler2D uPos;',
    'uniform vec3 uView;',    // scale, translate x, translate y: world to CSS pixels
    'uniform vec2 uSize;',    // canvas size in CSS pixels
    'uniform float uDpr;',
    'uniform float uAlpha;',
    'vec2 nodeAt(float i) {',
    '  int k = int(i + 0.5);',
    '  ivec2 at = ivec2(k % ' + TEX_WIDTH + ', k / ' + TEX_WIDTH + ');',
    '  return texelFetch(uPos, at, 0).xy * uView.x + uView.yz;',
    '}',
    'vec4 clip(vec2 p) {',
    '  return vec4(p.x / uSize.x * 2.0 - 1.0, 1.0 - p.y / uSize.y * 2.0, 0, 1);',
    '}',
  ].join('\n');

  // Thin links: the vertices are the nodes, the links an index list; colour per draw.
  var LINE_VS = GL_COMMON + '\nin vec2 aPoint;\n' +
                'void main() { gl_Position = clip(aPoint * uView.x + uView.yz); }';
  var LINE_FS = [
    '#version 300 es',
    'precision highp float;',
    'uniform vec4 uColour; out vec4 colour;',
    'void main() { colour = uColour; }',
  ].join('\n');

  // Links one by one: a quad per link (aCorner is (along, side)), or a line where it is at most
  // a device pixel wide, its width then going into its alpha.
  var LINK_VS = GL_COMMON + [
    '',
    'in vec2 aEnds; in vec2 aCorner; in float aWidth; in vec4 aColour;',
    'out vec4 vColour; out float vSide; out float vHalf;',
    'void main() {',
    '  vec2 a = nodeAt(aEnds.x), b = nodeAt(aEnds.y), d = b - a;',
    '  float l = length(d);',
    '  vec2 across = l > 0.0 ? vec2(-d.y, d.x) / l : vec2(0, 1);',
    '  float w = aWidth * uView.x, alpha = aColour.a * uAlpha;',
    '  if (w * uDpr < 1.0) { alpha *= w * uDpr; w = 1.0 / uDpr; }',
    '  vHalf = w * 0.5;',
    '  vSide = aCorner.y * (vHalf + 0.5 / uDpr);',
    '  gl_Position = clip(mix(a, b, aCorner.x) + across * vSide);',
    '  vColour = vec4(aColour.rgb * alpha, alpha);',
    '}',
  ].join('\n');

  var LINK_FS = [
    '#version 300 es',
    'precision highp float;',
    'uniform float uDpr; uniform float uEdge;',
    'in vec4 vColour; in float vSide; in float vHalf; out vec4 colour;',
    'void main() {',
    '  float edge = clamp((vHalf + 0.5 / uDpr - abs(vSide)) * uDpr, 0.0, 1.0);',
    '  float cover = uEdge > 0.5 ? edge : 1.0;',
    '  colour = vColour * cover;',
    '}',
  ].join('\n');

  // Arrow heads: a triangle whose tip touches the target node's rim. aCorner is (back, side).
  var ARROW_VS = GL_COMMON + [
    '',
    'uniform float uRadius;',
    'in vec2 aEnds; in vec2 aCorner; in float aWidth; in vec4 aColour;',
    'out vec4 vColour; out float vSide; out float vHalf;',
    'void main() {',
    '  vec2 a = nodeAt(aEnds.x), b = nodeAt(aEnds.y), d = b - a;',
    '  float l = length(d);',
    '  vec2 dir = l > 0.0 ? d / l : vec2(1, 0), across = vec2(-dir.y, dir.x);',
    '  float r = max(uRadius * uView.x, ' + MIN_NODE_PX.toFixed(2) + ');',
    '  float len = (' + ARROW_LENGTH.toFixed(1) + ' + 2.0 * aWidth) * uView.x;',
    '  vec2 tip = b - dir * r;',
    '  gl_Position = clip(tip - dir * len * aCorner.x + across * len * 0.45 * aCorner.y);',
    '  float alpha = aColour.a * uAlpha;',
    '  vColour = vec4(aColour.rgb * alpha, alpha);',
    '  vSide = 0.0; vHalf = 1.0;',
    '}',
  ].join('\n');

  // Nodes: a quad per node, cut to a disc with a rim in the fragment shader.
  // aEmphasis: 0 plain, 1 neighbour of the hovered node, 2 the hovered node.
  var NODE_VS = GL_COMMON + [
    '',
    'uniform float uRadius; uniform float uHovering;',
    'in float aIndex; in vec2 aCorner; in vec4 aColour; in float aEmphasis;',
    'out vec4 vColour; out vec2 vLocal; out float vRadius; out float vRim; out float vDark;',
    'void main() {',
    '  float grow = aEmphasis > 1.5 ? ' + HOVER_GROWTH.toFixed(2) + ' : 1.0;',
    '  float r = max(uRadius * uView.x * grow, ' + MIN_NODE_PX.toFixed(2) + ');',
    '  float outer = r + 1.0 / uDpr;',
    '  vLocal = aCorner * outer;',
    '  vRadius = r;',
    '  vRim = min(1.5 * uView.x, r * 0.35);',
    '  vDark = aEmphasis > 0.5 ? 1.0 : 0.0;',
    '  gl_Position = clip(nodeAt(aIndex) + vLocal);',
    '  float alpha = uAlpha * (uHovering > 0.5 && aEmphasis < 0.5 ? ' +
        DIM_NODE_ALPHA.toFixed(3) + ' : 1.0);',
    '  vColour = vec4(aColour.rgb, alpha);',
    '}',
  ].join('\n');

  var NODE_FS = [
    '#version 300 es',
    'precision highp float;',
    'uniform float uDpr;',
    'in vec4 vColour; in vec2 vLocal; in float vRadius; in float vRim; in float vDark;',
    'out vec4 colour;',
    'void main() {',
    '  float d = length(vLocal);',
    '  float cover = clamp((vRadius - d) * uDpr + 0.5, 0.0, 1.0);',
    '  if (cover <= 0.0) discard;',
    '  float rim = clamp((d - (vRadius - vRim)) * uDpr + 0.5, 0.0, 1.0);',
    '  vec3 rimColour = vDark > 0.5 ? vec3(0.2) : vec3(1.0);',
    '  vec3 rgb = mix(vColour.rgb, rimColour, vRim > 0.0 ? rim : 0.0);',
    '  float a = vColour.a * cover;',
    '  colour = vec4(rgb * a, a);',
    '}',
  ].join('\n');

  // The links drawn at a lower resolution, laid over the full-resolution canvas.
  var COPY_VS = [
    '#version 300 es',
    'out vec2 vAt;',
    'void main() {',
    '  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);',
    '  vAt = p * 0.5 + 0.5;',
    '  gl_Position = vec4(p, 0, 1);',
    '}',
  ].join('\n');
  var COPY_FS = [
    '#version 300 es',
    'precision highp float;',
    'uniform sampler2D uLayer; uniform vec2 uScale;',
    'in vec2 vAt; out vec4 colour;',
    'void main() { colour = texture(uLayer, vAt * uScale); }',
  ].join('\n');

  var LINK_ATTRIBUTES = ['aEnds', 'aCorner', 'aWidth'], LINK_SIZES = [2, 2, 1];
  var QUAD = [[0, -1], [1, -1], [0, 1], [0, 1], [1, -1], [1, 1]];
  var LINE = [[0, 0], [1, 0]];
  var TRIANGLE = [[0, 0], [1, -1], [1, 1]];
  var NODE_QUAD = [[-1, -1], [1, -1], [-1, 1], [-1, 1], [1, -1], [1, 1]];

  function GlRenderer(canvas) {
    var gl = canvas.getContext('webgl2', {antialias: false, premultipliedAlpha: true, alpha: true});
    if (!gl) throw new Error('no WebGL 2');
    this.gl = gl;
    this.kind = 'webgl';
    this.lineProgram = program(gl, LINE_VS, LINE_FS);
    this.linkProgram = program(gl, LINK_VS, LINK_FS);
    this.arrowProgram = program(gl, ARROW_VS, LINK_FS);
    this.nodeProgram = program(gl, NODE_VS, NODE_FS);
    this.copyProgram = program(gl, COPY_VS, COPY_FS);
    this.texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    this.buffers = [];
    this.lit = null;
  }

  function program(gl, vs, fs) {
    var p = gl.createProgram();
    [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]].forEach(function (pair) {
      var s = gl.createShader(pair[0]);
      gl.shaderSource(s, pair[1]);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      gl.attachShader(p, s);
    });
    gl.linkProgram(p);
    if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
    p.uniforms = {};
    var count = gl.getProgramParameter(p, gl.ACTIVE_UNIFORMS);
    for (var i = 0; i < count; i++) {
      var name = gl.getActiveUniform(p, i).name;
      p.uniforms[name] = gl.getUniformLocation(p, name);
    }
    return p;
  }

  GlRenderer.prototype.buffer = function (target, data, usage) {
    var gl = this.gl, b = gl.createBuffer();
    this.buffers.push(b);
    gl.bindBuffer(target, b);
    gl.bufferData(target, data, usage);
    return b;
  };

  // A vertex array of float attributes and RGBA bytes ("aColour") for `count` vertices;
  // fill(vertex, floats, offset, bytes, byteOffset) writes each vertex.
  GlRenderer.prototype.vertices = function (prog, names, sizes, count, fill, usage) {
    var gl = this.gl, stride = 0, i;
    for (i = 0; i < sizes.length; i++) stride += sizes[i];
    var floats = new Float32Array(count * stride), bytes = new Uint8Array(count * 4);
    for (var v = 0; v < count; v++) fill(v, floats, v * stride, bytes, v * 4);
    var vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    this.buffer(gl.ARRAY_BUFFER, floats, usage || gl.STATIC_DRAW);
    for (var a = 0, offset = 0; a < names.length; a++) {
      var loc = gl.getAttribLocation(prog, names[a]);
      gl.enableVertexAttribArray(loc);
      gl.vertexAttribPointer(loc, sizes[a], gl.FLOAT, false, stride * 4, offset * 4);
      offset += sizes[a];
    }
    this.buffer(gl.ARRAY_BUFFER, bytes, usage || gl.STATIC_DRAW);
    var cloc = gl.getAttribLocation(prog, 'aColour');
    gl.enableVertexAttribArray(cloc);
    gl.vertexAttribPointer(cloc, 4, gl.UNSIGNED_BYTE, true, 0, 0);
    return vao;
  };

  // Vertices for the links in `order`, `corners.length` per link.
  function linkFill(net, order, corners) {
    var per = corners.length;
    return function (v, f, o, b, bo) {
      var k = order[(v / per) | 0], c = corners[v % per];
      f[o] = net.source[k];
      f[o + 1] = net.target[k];
      f[o + 2] = c[0];
      f[o + 3] = c[1];
      f[o + 4] = net.width[k];
      b.set(net.linkRGBA.subarray(4 * k, 4 * k + 4), bo);
    };
  }

  // Links grouped by colour and width (widths within 5% of each other share a group), the
  // groups in order of width, so that the ones thin enough for lines come first. The links come
  // in two parts, each a run of such groups: the sample that moving frames draw (every link, up
  // to `sample` links), then the rest. The sample takes links evenly spaced within each group,
  // each group from its own phase, so that groups of a few links are not all left out.
  function linkBuckets(net, sample) {
    var byKey = new Map(), kinds = [], of = new Int32Array(net.m), k;
    var share = net.m > sample ? sample / net.m : 1, rest = new Uint8Array(net.m);
    for (k = 0; k < net.m; k++) {
      var step = net.width[k] > 0 ? Math.round(Math.log(net.width[k]) / Math.log(1.05)) : -1e6;
      var rgba = net.linkRGBA.subarray(4 * k, 4 * k + 4), key = step + ':' + rgba.join(',');
      var b = byKey.get(key);
      if (b === undefined) {
        byKey.set(key, b = kinds.length);
        kinds.push({step: step, width: net.width[k], rgba: Array.from(rgba), seen: 0,
                    phase: b * 0.6180339887 % 1});
      }
      of[k] = b;
      var kind = kinds[b], seen = kind.seen++, from = seen * share + kind.phase;
      rest[k] = Math.floor(from + share) > Math.floor(from) ? 0 : 1;
    }
    var rank = kinds.map(function (b, i) {
      return i;
    }).sort(function (a, b) {
      return kinds[a].step - kinds[b].step || a - b;
    });
    var count = [new Int32Array(kinds.length), new Int32Array(kinds.length)];
    for (k = 0; k < net.m; k++) count[rest[k]][of[k]]++;
    var place = [new Int32Array(kinds.length), new Int32Array(kinds.length)], start = 0;
    var parts = [0, 1].map(function (p) {
      var part = {start: start, buckets: []};
      rank.forEach(function (i) {
        var c = count[p][i], kind = kinds[i];
        place[p][i] = start;
        if (c) part.buckets.push({width: kind.width, rgba: kind.rgba, start: start, count: c});
        start += c;
      });
      part.end = start;
      return part;
    });
    var order = new Uint32Array(net.m);
    for (k = 0; k < net.m; k++) order[place[rest[k]][of[k]]++] = k;
    return {kinds: kinds.length, parts: parts, order: order};
  }

  GlRenderer.prototype.prepare = function (net, style) {
    var gl = this.gl;
    this.net = net;
    this.rows = Math.max(1, Math.ceil(net.n / TEX_WIDTH));
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RG32F, TEX_WIDTH, this.rows, 0, gl.RG, gl.FLOAT,
                  new Float32Array(TEX_WIDTH * this.rows * 2));

    var grouped = linkBuckets(net, MOVING_LINKS), order = grouped.order, m = net.m;
    this.parts = grouped.parts;
    this.sharedLines = grouped.kinds <= MAX_LINE_BUCKETS;
    if (this.sharedLines) {
      this.lines = gl.createVertexArray();
      gl.bindVertexArray(this.lines);
      this.points = this.buffer(gl.ARRAY_BUFFER, new Float32Array(2 * Math.max(net.n, 1)),
                                gl.DYNAMIC_DRAW);
      var loc = gl.getAttribLocation(this.lineProgram, 'aPoint');
      gl.enableVertexAttribArray(loc);
      gl.vertexAttribPointer(loc, 2, gl.FLOAT, false, 0, 0);
      var ends = new Uint32Array(2 * m);
      for (var k = 0; k < m; k++) {
        ends[2 * k] = net.source[order[k]];
        ends[2 * k + 1] = net.target[order[k]];
      }
      this.buffer(gl.ELEMENT_ARRAY_BUFFER, ends, gl.STATIC_DRAW);
    } else {
      this.lines = this.vertices(this.linkProgram, LINK_ATTRIBUTES, LINK_SIZES, 2 * m,
                                 linkFill(net, order, LINE));
    }
    this.quads = this.vertices(this.linkProgram, LINK_ATTRIBUTES, LINK_SIZES, 6 * m,
                               linkFill(net, order, QUAD));
    if (style.arrows) {
      this.arrowHeads = this.vertices(this.arrowProgram, LINK_ATTRIBUTES, LINK_SIZES, 3 * m,
                                      linkFill(net, order, TRIANGLE));
    }

    var n = net.n;
    this.emphasis = new Float32Array(6 * n);
    this.nodeQuads = this.vertices(this.nodeProgram, ['aIndex', 'aCorner'], [1, 2], 6 * n,
                                   function (v, f, o, b, bo) {
                                     var i = (v / 6) | 0, c = NODE_QUAD[v % 6];
                                     f[o] = i;
                                     f[o + 1] = c[0];
                                     f[o + 2] = c[1];
                                     b.set(net.nodeRGBA.subarray(4 * i, 4 * i + 4), bo);
                                   });
    this.emphasisBuffer = this.buffer(gl.ARRAY_BUFFER, this.emphasis, gl.DYNAMIC_DRAW);
    var eloc = gl.getAttribLocation(this.nodeProgram, 'aEmphasis');
    gl.enableVertexAttribArray(eloc);
    gl.vertexAttribPointer(eloc, 1, gl.FLOAT, false, 0, 0);
    gl.bindVertexArray(null);
  };

  // Marks nodes (0 plain, 1 neighbour, 2 hovered) and the links drawn over the faded rest.
  GlRenderer.prototype.setEmphasis = function (nodes, level) {
    for (var e = 0; e < nodes.length; e++) {
      this.emphasis.fill(level, 6 * nodes[e], 6 * nodes[e] + 6);
    }
    this.emphasisDirty = true;
  };

  GlRenderer.prototype.setLit = function (links) {
    var gl = this.gl;
    if (this.lit) {
      gl.deleteVertexArray(this.lit.vao);
      this.lit.buffers.forEach(function (b) {
        gl.deleteBuffer(b);
      });
      this.lit = null;
    }
    if (!links.length) return;
    var before = this.buffers.length;
    var vao = this.vertices(this.linkProgram, LINK_ATTRIBUTES, LINK_SIZES, 6 * links.length,
                            linkFill(this.net, links, QUAD), gl.DYNAMIC_DRAW);
    var arrows = this.arrowHeads ?
        this.vertices(this.arrowProgram, LINK_ATTRIBUTES, LINK_SIZES, 3 * links.length,
                      linkFill(this.net, links, TRIANGLE), gl.DYNAMIC_DRAW) : null;
    gl.bindVertexArray(null);
    var own = this.buffers.splice(before);
    this.lit = {vao: vao, arrows: arrows, count: links.length, buffers: own};
  };

  GlRenderer.prototype.use = function (prog, f, alpha) {
    var gl = this.gl, u = prog.uniforms;
    gl.useProgram(prog);
    if (u.uPos) gl.uniform1i(u.uPos, 0);
    if (u.uView) gl.uniform3f(u.uView, f.k, f.tx, f.ty);
    if (u.uSize) gl.uniform2f(u.uSize, f.width, f.height);
    if (u.uDpr) gl.uniform1f(u.uDpr, f.dpr);
    if (u.uAlpha) gl.uniform1f(u.uAlpha, alpha);
    if (u.uRadius) gl.uniform1f(u.uRadius, NODE_RADIUS);
    return u;
  };

  // Draws frame f: {xy, k, tx, ty, width, height, dpr, hover, arrows, opacity, resolution,
  // sample}; with `sample` set, only the sample of the links. Returns what it drew.
  GlRenderer.prototype.draw = function (f) {
    var gl = this.gl, net = this.net;
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (!net.n) return {nodes: 0, links: 0, arrows: 0};
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    var full = Math.floor(net.n / TEX_WIDTH), rest = net.n % TEX_WIDTH;
    if (full) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, TEX_WIDTH, full, gl.RG, gl.FLOAT, f.xy);
    if (rest) {
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, full, rest, 1, gl.RG, gl.FLOAT, f.xy,
                       full * TEX_WIDTH * 2);
    }

    var parts = f.sample ? this.parts.slice(0, 1) : this.parts;
    var links = parts[parts.length - 1].end - parts[0].start;
    var arrows = this.drawLinks(f, parts), u;
    u = this.use(this.nodeProgram, f, f.opacity);
    gl.uniform1f(u.uHovering, f.hover >= 0 ? 1 : 0);
    if (this.emphasisDirty) {
      gl.bindBuffer(gl.ARRAY_BUFFER, this.emphasisBuffer);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, this.emphasis);
      this.emphasisDirty = false;
    }
    gl.bindVertexArray(this.nodeQuads);
    gl.drawArrays(gl.TRIANGLES, 0, 6 * net.n);
    gl.bindVertexArray(null);
    return {nodes: net.n, links: links, arrows: arrows ? links : 0};
  };

  // The links, arrow heads and lit links, straight onto the canvas or, at a resolution below
  // one, into a smaller layer laid over it afterwards. Returns whether arrow heads were drawn.
  GlRenderer.prototype.drawLinks = function (full, parts) {
    var gl = this.gl, res = full.resolution;
    // In each part, the links drawn as lines: the groups up to the first wide one.
    var thin = parts.map(function (part) {
      var end = part.start;
      for (var i = 0; i < part.buckets.length; i++) {
        if (part.buckets[i].width * full.k * full.dpr > LINE_LIMIT_PX) break;
        end = part.buckets[i].start + part.buckets[i].count;
      }
      return end;
    });
    var w = Math.max(1, Math.ceil(gl.drawingBufferWidth * res));
    var h = Math.max(1, Math.ceil(gl.drawingBufferHeight * res));
    // Device pixels of a smaller layer are larger: lines thinner than one of them fade accordingly.
    var f = res < 1 ? Object.assign({}, full, {dpr: full.dpr * res}) : full;
    // Arrow heads too small to see are not drawn.
    var arrows = full.arrows && this.net.m > 0 && ARROW_LENGTH * full.k * full.dpr >= 3;
    if (res < 1) {
      this.layer = this.layerOf(w, h);
      gl.bindFramebuffer(gl.FRAMEBUFFER, this.layer.frame);
      gl.viewport(0, 0, w, h);
      gl.clear(gl.COLOR_BUFFER_BIT);
      this.drawThin(f, parts, thin);
      this.drawWide(f, parts, thin, arrows);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
      this.copyLayer(full, w, h);
    } else {
      this.drawThin(f, parts, thin);
      this.drawWide(f, parts, thin, arrows);
    }
    return arrows;
  };

  // The links of each part up to thin[part], as lines.
  GlRenderer.prototype.drawThin = function (f, parts, thin) {
    var gl = this.gl, alpha = f.hover >= 0 ? DIM_LINK_ALPHA : LINK_ALPHA, u, p;
    if (this.sharedLines) {
      gl.bindBuffer(gl.ARRAY_BUFFER, this.points);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, f.xy);
      u = this.use(this.lineProgram, f, alpha);
      gl.bindVertexArray(this.lines);
      var sampled = parts.length < this.parts.length ? parts[0].end - parts[0].start : 0;
      var ink = sampled ? this.net.m / sampled : 1;
      for (p = 0; p < parts.length; p++) {
        var buckets = parts[p].buckets;
        for (var i = 0; i < buckets.length && buckets[i].start < thin[p]; i++) {
          var b = buckets[i], a = bucketAlpha(b, f, alpha, ink);
          gl.uniform4f(u.uColour, b.rgba[0] / 255 * a, b.rgba[1] / 255 * a, b.rgba[2] / 255 * a,
                       a);
          gl.drawElements(gl.LINES, 2 * b.count, gl.UNSIGNED_INT, 8 * b.start);
        }
      }
    } else {
      u = this.use(this.linkProgram, f, alpha);
      gl.uniform1f(u.uEdge, 0);
      gl.bindVertexArray(this.lines);
      for (p = 0; p < parts.length; p++) {
        var start = parts[p].start;
        if (thin[p] > start) gl.drawArrays(gl.LINES, 2 * start, 2 * (thin[p] - start));
      }
    }
  };

  // The alpha of a group of thin links: a line thinner than a device pixel is fainter. The lines
  // of a sample stand for all links, so they carry the ink of the links left out, as far as a
  // line of full width would.
  function bucketAlpha(b, f, alpha, ink) {
    return alpha * b.rgba[3] / 255 * Math.min(1, b.width * f.k * f.dpr * ink);
  }

  // The wide links of each part (from thin[part] on, in width order), the arrow heads if asked
  // for and the hovered node's links.
  GlRenderer.prototype.drawWide = function (f, parts, thin, arrows) {
    var gl = this.gl, alpha = f.hover >= 0 ? DIM_LINK_ALPHA : LINK_ALPHA, p;
    var u = this.use(this.linkProgram, f, alpha);
    gl.uniform1f(u.uEdge, 1);
    gl.bindVertexArray(this.quads);
    for (p = 0; p < parts.length; p++) {
      var end = parts[p].end;
      if (end > thin[p]) gl.drawArrays(gl.TRIANGLES, 6 * thin[p], 6 * (end - thin[p]));
    }
    if (arrows) {
      this.use(this.arrowProgram, f, alpha);
      gl.bindVertexArray(this.arrowHeads);
      for (p = 0; p < parts.length; p++) {
        var first = parts[p].start, count = parts[p].end - first;
        if (count) gl.drawArrays(gl.TRIANGLES, 3 * first, 3 * count);
      }
    }
    if (this.lit && f.hover >= 0) {
      u = this.use(this.linkProgram, f, 1);
      gl.uniform1f(u.uEdge, 1);
      gl.bindVertexArray(this.lit.vao);
      gl.drawArrays(gl.TRIANGLES, 0, 6 * this.lit.count);
      if (arrows) {
        this.use(this.arrowProgram, f, 1);
        gl.bindVertexArray(this.lit.arrows);
        gl.drawArrays(gl.TRIANGLES, 0, 3 * this.lit.count);
      }
    }
  };

  // Lays the w by h corner of the layer over the whole canvas.
  GlRenderer.prototype.copyLayer = function (f, w, h) {
    var gl = this.gl, u = this.use(this.copyProgram, f, 1);
    gl.activeTexture(gl.TEXTURE1);
    gl.bindTexture(gl.TEXTURE_2D, this.layer.texture);
    gl.uniform1i(u.uLayer, 1);
    gl.uniform2f(u.uScale, w / this.layer.width, h / this.layer.height);
    gl.bindVertexArray(null);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
  };

  // A colour layer at least w by h, kept while it is large enough.
  GlRenderer.prototype.layerOf = function (w, h) {
    var gl = this.gl, l = this.layer;
    if (l && l.width >= w && l.height >= h && l.width <= 2 * w && l.height <= 2 * h) return l;
    if (l) {
      gl.deleteFramebuffer(l.frame);
      gl.deleteTexture(l.texture);
    }
    l = {width: w, height: h, texture: gl.createTexture(), frame: gl.createFramebuffer()};
    gl.bindTexture(gl.TEXTURE_2D, l.texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.bindFramebuffer(gl.FRAMEBUFFER, l.frame);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, l.texture, 0);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    return l;
  };

  // The colour of one device pixel of what was just drawn, read before the frame is shown.
  GlRenderer.prototype.pixel = function (px, py) {
    var gl = this.gl, out = new Uint8Array(4);
    gl.readPixels(px, gl.drawingBufferHeight - 1 - py, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
    return Array.from(out);
  };

  // Waits until the frame just drawn is complete.
  GlRenderer.prototype.finish = function () {
    this.pixel(0, 0);
  };

  GlRenderer.prototype.dispose = function () {
    var gl = this.gl;
    this.setLit([]);
    this.buffers.forEach(function (b) {
      gl.deleteBuffer(b);
    });
    gl.deleteTexture(this.texture);
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  };

  // ---------------------------------------------------------------------------------------------
  // Drawing with a 2D canvas, for browsers without WebGL 2: one path per colour and width of
  // link, one per colour of node.

  function CanvasRenderer(canvas) {
    this.ctx = canvas.getContext('2d');
    this.kind = '2d';
  }

  CanvasRenderer.prototype.prepare = function (net) {
    this.net = net;
    var buckets = new Map();
    for (var k = 0; k < net.m; k++) {
      // Widths within 5% of each other share a path.
      var step = net.width[k] > 0 ? Math.round(Math.log(net.width[k]) / Math.log(1.05)) : -1e9;
      var key = net.linkCSS[k] + ' ' + step;
      var b = buckets.get(key);
      if (!b) buckets.set(key, b = {colour: net.linkCSS[k], width: net.width[k], links: []});
      b.links.push(k);
    }
    this.linkBuckets = Array.from(buckets.values());
    var byColour = new Map();
    for (var i = 0; i < net.n; i++) {
      var c = byColour.get(net.nodeColour[i]);
      if (!c) byColour.set(net.nodeColour[i], c = []);
      c.push(i);
    }
    this.nodeBuckets = Array.from(byColour.entries());
  };

  CanvasRenderer.prototype.setEmphasis = function () {};
  CanvasRenderer.prototype.setLit = function () {};

  CanvasRenderer.prototype.draw = function (f) {
    var ctx = this.ctx, net = this.net, xy = f.xy, k, i, e;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.setTransform(f.dpr * f.k, 0, 0, f.dpr * f.k, f.dpr * f.tx, f.dpr * f.ty);
    var hovering = f.hover >= 0, devicePx = 1 / (f.k * f.dpr);
    ctx.globalAlpha = hovering ? DIM_LINK_ALPHA : LINK_ALPHA;
    this.linkBuckets.forEach(function (b) {
      strokeLinks(ctx, xy, net, b.links, b.colour, Math.max(b.width, devicePx));
    });
    var arrows = f.arrows && net.m && ARROW_LENGTH * f.k * f.dpr >= 3;
    if (arrows) {
      this.linkBuckets.forEach(function (b) {
        fillArrows(ctx, xy, net, b.links, b.colour, f.k);
      });
    }
    var lit = [];
    if (hovering) {
      for (e = net.firstIncident[f.hover]; e < net.firstIncident[f.hover + 1]; e++) {
        lit.push(net.incident[e]);
      }
      ctx.globalAlpha = 1;
      for (e = 0; e < lit.length; e++) {
        k = lit[e];
        strokeLinks(ctx, xy, net, [k], net.linkCSS[k], Math.max(net.width[k], devicePx));
        if (arrows) fillArrows(ctx, xy, net, [k], net.linkCSS[k], f.k);
      }
    }
    var r = Math.max(NODE_RADIUS, MIN_NODE_PX / f.k);
    this.nodeBuckets.forEach(function (entry) {
      ctx.globalAlpha = f.opacity * (hovering ? DIM_NODE_ALPHA : 1);
      ctx.fillStyle = entry[0];
      ctx.beginPath();
      var nodes = entry[1];
      for (var j = 0; j < nodes.length; j++) {
        var p = 2 * nodes[j];
        ctx.moveTo(xy[p] + r, xy[p + 1]);
        ctx.arc(xy[p], xy[p + 1], r, 0, 2 * Math.PI);
      }
      ctx.fill();
      if (r * f.k >= 3) {
        ctx.strokeStyle = '#fff';
        ctx.lineWidth = Math.min(1.5, r * 0.35);
        ctx.stroke();
      }
    });
    if (hovering) {
      var near = [f.hover];
      for (e = 0; e < lit.length; e++) {
        near.push(net.source[lit[e]] === f.hover ? net.target[lit[e]] : net.source[lit[e]]);
      }
      ctx.globalAlpha = f.opacity;
      ctx.strokeStyle = '#333';
      for (e = 0; e < near.length; e++) {
        i = near[e];
        var ri = e === 0 ? r * HOVER_GROWTH : r;
        ctx.fillStyle = net.nodeColour[i];
        ctx.beginPath();
        ctx.arc(xy[2 * i], xy[2 * i + 1], ri, 0, 2 * Math.PI);
        ctx.fill();
        ctx.lineWidth = Math.min(1.5, ri * 0.35);
        ctx.stroke();
      }
    }
    ctx.globalAlpha = 1;
    return {nodes: net.n, links: net.m, arrows: arrows ? net.m : 0};
  };

  function strokeLinks(ctx, xy, net, links, colour, width) {
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.beginPath();
    for (var j = 0; j < links.length; j++) {
      var s = 2 * net.source[links[j]], t = 2 * net.target[links[j]];
      ctx.moveTo(xy[s], xy[s + 1]);
      ctx.lineTo(xy[t], xy[t + 1]);
    }
    ctx.stroke();
  }

  function fillArrows(ctx, xy, net, links, colour, k) {
    var r = Math.max(NODE_RADIUS, MIN_NODE_PX / k);
    ctx.fillStyle = colour;
    ctx.beginPath();
    for (var j = 0; j < links.length; j++) {
      var s = 2 * net.source[links[j]], t = 2 * net.target[links[j]];
      var dx = xy[t] - xy[s], dy = xy[t + 1] - xy[s + 1], l = Math.sqrt(dx * dx + dy * dy) || 1;
      dx /= l;
      dy /= l;
      var len = ARROW_LENGTH + 2 * net.width[links[j]], side = len * 0.45;
      var tipX = xy[t] - dx * r, tipY = xy[t + 1] - dy * r;
      ctx.moveTo(tipX, tipY);
      ctx.lineTo(tipX - dx * len - dy * side, tipY - dy * len + dx * side);
      ctx.lineTo(tipX - dx * len + dy * side, tipY - dy * len - dx * side);
      ctx.closePath();
    }
    ctx.fill();
  }

  CanvasRenderer.prototype.pixel = function (px, py) {
    return Array.from(this.ctx.getImageData(px, py, 1, 1).data);
  };

  CanvasRenderer.prototype.finish = function () {
    this.pixel(0, 0);
  };

  CanvasRenderer.prototype.dispose = function () {};

  // ---------------------------------------------------------------------------------------------
  // Names, drawn on a 2D canvas over the network: all of them (at the opacity the page asks for)
  // where they are large enough to read, and the hovered node's always.

  function drawNames(ctx, f, net, style) {
    var drawn = [], xy = f.xy, size = style.fontSize * f.k;
    var all = style.nameAlpha > 0 && size >= MIN_LABEL_PX && net.n > 0;
    // A canvas left blank is not touched again, so that it costs nothing to show.
    if (!all && f.hover < 0 && ctx.canvas.blank) return drawn;
    ctx.canvas.blank = !all && f.hover < 0;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.setTransform(f.dpr, 0, 0, f.dpr, 0, 0);
    ctx.textBaseline = 'middle';
    var r = Math.max(NODE_RADIUS * f.k, MIN_NODE_PX);
    if (all) {
      ctx.font = size + 'px ' + style.fontFamily;
      ctx.fillStyle = '#000';
      ctx.globalAlpha = style.nameAlpha * (f.hover >= 0 ? 0.35 : 1);
      for (var i = 0; i < net.n && drawn.length < MAX_LABELS; i++) {
        if (i === f.hover) continue;
        var sx = xy[2 * i] * f.k + f.tx, sy = xy[2 * i + 1] * f.k + f.ty;
        if (sx < -r || sy < -size || sx > f.width || sy > f.height + size) continue;
        ctx.fillText(net.names[i], sx + r + 2, sy);
        drawn.push(net.names[i]);
      }
    }
    if (f.hover >= 0) {
      var h = f.hover, hs = Math.max(size, style.fontSize);
      var hx = xy[2 * h] * f.k + f.tx + r * HOVER_GROWTH + 3, hy = xy[2 * h + 1] * f.k + f.ty;
      ctx.globalAlpha = 1;
      ctx.font = 'bold ' + hs + 'px ' + style.fontFamily;
      ctx.lineWidth = 3;
      ctx.strokeStyle = 'rgba(255,255,255,0.85)';
      ctx.lineJoin = 'round';
      ctx.strokeText(net.names[h], hx, hy);
      ctx.fillStyle = '#000';
      ctx.fillText(net.names[h], hx, hy);
      drawn.push(net.names[h]);
    }
    ctx.globalAlpha = 1;
    return drawn;
  }

  function buildLegend(el, net) {
    var box = document.createElement('div');
    box.className = 'forceNetwork-legend';
    box.style.cssText = 'position: absolute; top: 6px; right: 6px; padding: 4px 6px;' +
                        ' font: 11px sans-serif; color: #333; background: rgba(255,255,255,0.8);' +
                        ' border-radius: 3px; pointer-events: none; line-height: 15px;';
    net.legend.slice(0, LEGEND_ROWS).forEach(function (entry) {
      var row = document.createElement('div');
      var swatch = document.createElement('span');
      swatch.style.cssText = 'display: inline-block; width: 10px; height: 10px;' +
                             ' margin-right: 5px; border-radius: 50%; vertical-align: -1px;';
      swatch.style.background = entry.colour;
      row.appendChild(swatch);
      row.appendChild(document.createTextNode(entry.group === undefined ? '(none)' :
                                              String(entry.group)));
      box.appendChild(row);
    });
    if (net.legend.length > LEGEND_ROWS) {
      var more = document.createElement('div');
      more.textContent = '+ ' + (net.legend.length - LEGEND_ROWS) + ' more groups';
      box.appendChild(more);
    }
    if (net.legend.length) el.appendChild(box);
  }

  // ---------------------------------------------------------------------------------------------
  // The view: canvases, the frame loop, zoom, drag and hover.

  function layer(el, tag) {
    var c = document.createElement(tag);
    c.style.cssText = 'position: absolute; left: 0; top: 0; width: 100%; height: 100%;';
    el.appendChild(c);
    return c;
  }

  function NetworkView(el) {
    this.el = el;
    if (getComputedStyle(el).position === 'static') el.style.position = 'relative';
    el.style.overflow = 'hidden';
    this.frames = 0;
    this.firstFrameMs = null;
    var view = this;
    Object.defineProperty(el, 'forceNetwork', {
      configurable: true,
      get: function () {
        return view.probe();
      },
    });
  }

  NetworkView.prototype.clear = function () {
    if (this.send) this.send({type: 'stop'});
    if (this.renderer) this.renderer.dispose();
    while (this.el.firstChild) this.el.removeChild(this.el.firstChild);
  };

  NetworkView.prototype.show = function (x) {
    this.clear();
    var d3 = window.d3;
    if (!d3 || !d3.zoom) throw new Error('D3 is not loaded');
    var options = x && typeof x === 'object' ? x.options : undefined;
    var style = this.style = readStyle(options);
    var net = this.net = readNetwork(x, style.nodeId, style.groupId);
    if (net.skipped) {
      console.warn('forceNetwork: left out ' + net.skipped + ' link(s) that name a node the node' +
                   ' table does not hold');
    }
    prepareNetwork(net, style);
    this.el.setAttribute('data-nodes', String(net.n));
    this.el.setAttribute('data-links', String(net.m));
    this.el.setAttribute('data-state', 'running');

    this.base = layer(this.el, 'canvas');
    this.top = layer(this.el, 'canvas');
    try {
      this.renderer = new GlRenderer(this.base);
      this.renderer.prepare(net, style);
    } catch (e) {
      this.el.removeChild(this.base);
      this.base = layer(this.el, 'canvas');
      this.el.insertBefore(this.base, this.top);
      this.renderer = new CanvasRenderer(this.base);
      this.renderer.prepare(net, style);
    }
    this.labels = this.top.getContext('2d');
    buildLegend(this.el, net);

    this.xy = initialPositions(net);
    this.state = net.n ? 'running' : 'settled';
    this.ticks = 0;
    this.hover = -1;
    this.dragged = -1;
    this.autoFit = true;
    this.zoomedAt = -Infinity;
    this.transform = d3.zoomIdentity;
    this.last = {nodes: 0, links: 0, arrows: 0, labels: []};
    this.resize();
    this.interact(d3);

    var view = this;
    this.send = startLayout({
      type: 'start', n: net.n, xy: this.xy, source: net.source, target: net.target,
      charge: style.charge, distance: style.distance,
    }, function (msg) {
      if (msg.type !== 'positions') return;
      view.xy = msg.xy;
      view.ticks = msg.ticks;
      view.pendingState = msg.state;
      view.fresh = true;
      view.requestFrame();
    });
  };

  NetworkView.prototype.resize = function () {
    var w = this.el.clientWidth, h = this.el.clientHeight, dpr = window.devicePixelRatio || 1;
    this.width = w;
    this.height = h;
    this.dpr = dpr;
    [this.base, this.top].forEach(function (c) {
      c.width = Math.max(1, Math.round(w * dpr));
      c.height = Math.max(1, Math.round(h * dpr));
      c.blank = true;
    });
    this.fresh = true;
    this.requestFrame();
  };

  NetworkView.prototype.requestFrame = function () {
    if (this.framePending) return;
    this.framePending = true;
    var view = this;
    requestAnimationFrame(function () {
      view.framePending = false;
      view.frame();
    });
  };

  // Fits the whole network in the element, never enlarging it, until the user zooms, pans or
  // drags: the layout of a large network grows well past the element as it spreads.
  NetworkView.prototype.fit = function () {
    var xy = this.xy, n = this.net.n, x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (var i = 0; i < n; i++) {
      var x = xy[2 * i], y = xy[2 * i + 1];
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      if (y > y1) y1 = y;
    }
    if (!n) x0 = x1 = y0 = y1 = 0;
    var pad = 2 * NODE_RADIUS + 10;
    var k = Math.min(1, this.width / (x1 - x0 + 2 * pad), this.height / (y1 - y0 + 2 * pad));
    if (!(k > 0)) k = 1;
    var t = window.d3.zoomIdentity.translate(this.width / 2 - k * (x0 + x1) / 2,
                                             this.height / 2 - k * (y0 + y1) / 2).scale(k);
    this.fitting = true;
    this.zoom.transform(window.d3.select(this.top), t);
    this.fitting = false;
  };

  NetworkView.prototype.frameState = function () {
    var t = this.transform;
    return {
      xy: this.xy, k: t.k, tx: t.x, ty: t.y, width: this.width, height: this.height,
      dpr: this.dpr, hover: this.hover, arrows: this.style.arrows, opacity: this.style.opacity,
      resolution: this.net.m >= LOW_RES_LINKS && this.moving() ? LOW_RES : 1,
      sample: this.net.m > MOVING_LINKS && this.moving(),
    };
  };

  // While the layout runs, a node is dragged or the view was just zoomed or panned, frames
  // follow each other and the links of a large network may be drawn at a lower resolution.
  NetworkView.prototype.moving = function () {
    return this.state === 'running' || this.dragged >= 0 ||
           performance.now() - this.zoomedAt < SETTLE_MS;
  };

  NetworkView.prototype.frame = function () {
    if (this.el.clientWidth !== this.width || this.el.clientHeight !== this.height ||
        (window.devicePixelRatio || 1) !== this.dpr) {
      this.resize();
    }
    if (this.dragged >= 0) {
      this.xy[2 * this.dragged] = this.dragPoint[0];
      this.xy[2 * this.dragged + 1] = this.dragPoint[1];
    }
    if (this.autoFit && this.fresh) this.fit();
    this.fresh = false;
    if (this.pendingState && this.pendingState !== this.state) {
      this.state = this.pendingState;
      this.el.setAttribute('data-state', this.state);
    }
    if (!this.net.n) this.el.setAttribute('data-state', this.state = 'settled');
    var f = this.frameState();
    var drawn = this.renderer.draw(f);
    drawn.resolution = f.resolution;
    drawn.labels = drawNames(this.labels, f, this.net, this.style);
    this.last = drawn;
    this.frames++;
    if (this.firstFrameMs === null) {
      this.renderer.finish();
      this.firstFrameMs = performance.now();
    }
  };

  // The node whose disc holds the point (CSS pixels in the element), or -1.
  NetworkView.prototype.nodeAt = function (px, py) {
    var t = this.transform, xy = this.xy, n = this.net.n;
    var wx = (px - t.x) / t.k, wy = (py - t.y) / t.k;
    var reach = (Math.max(NODE_RADIUS * t.k, MIN_NODE_PX) + 3) / t.k;
    var best = -1, bestD = reach * reach;
    for (var i = 0; i < n; i++) {
      var dx = xy[2 * i] - wx, dy = xy[2 * i + 1] - wy, d = dx * dx + dy * dy;
      if (d <= bestD) {
        bestD = d;
        best = i;
      }
    }
    return best;
  };

  NetworkView.prototype.setHover = function (i) {
    if (i === this.hover) return;
    var net = this.net, r = this.renderer;
    if (this.hoverNodes) r.setEmphasis(this.hoverNodes, 0);
    this.hover = i;
    this.hoverNodes = null;
    var lit = [];
    if (i >= 0) {
      var near = [];
      for (var e = net.firstIncident[i]; e < net.firstIncident[i + 1]; e++) {
        var k = net.incident[e];
        lit.push(k);
        near.push(net.source[k] === i ? net.target[k] : net.source[k]);
      }
      r.setEmphasis(near, 1);
      r.setEmphasis([i], 2);
      near.push(i);
      this.hoverNodes = near;
    }
    r.setLit(lit);
    this.top.style.cursor = i >= 0 ? 'pointer' : 'default';
    this.requestFrame();
  };

  NetworkView.prototype.interact = function (d3) {
    var view = this, top = this.top;
    function toWorld(px, py) {
      var t = view.transform;
      return [(px - t.x) / t.k, (py - t.y) / t.k];
    }
    this.zoom = d3.zoom().scaleExtent([1 / 256, 64]).on('zoom', function (event) {
      view.transform = event.transform;
      if (view.fitting) return;
      if (event.sourceEvent) view.autoFit = false;
      view.zoomedAt = performance.now();
      clearTimeout(view.settleTimer);
      view.settleTimer = setTimeout(function () {
        view.requestFrame();
      }, SETTLE_MS + 20);
      view.requestFrame();
    });
    var drag = d3.drag().container(top).subject(function (event) {
      var i = view.nodeAt(event.x, event.y);
      return i < 0 ? null : {i: i, x: event.x, y: event.y};
    }).on('start', function (event) {
      view.autoFit = false;
      view.dragged = event.subject.i;
      view.dragPoint = toWorld(event.x, event.y);
      view.setHover(view.dragged);
      view.send({type: 'drag', i: view.dragged, x: view.dragPoint[0], y: view.dragPoint[1]});
    }).on('drag', function (event) {
      view.dragPoint = toWorld(event.x, event.y);
      view.send({type: 'drag', i: view.dragged, x: view.dragPoint[0], y: view.dragPoint[1]});
      view.requestFrame();
    }).on('end', function () {
      view.send({type: 'release', i: view.dragged});
      view.dragged = -1;
      view.requestFrame();
    });
    d3.select(top).call(drag).call(this.zoom);
    top.addEventListener('pointermove', function (event) {
      if (view.dragged >= 0) return;
      var box = top.getBoundingClientRect();
      view.setHover(view.nodeAt(event.clientX - box.left, event.clientY - box.top));
    });
    top.addEventListener('pointerleave', function () {
      if (view.dragged < 0) view.setHover(-1);
    });
  };

  // What the last frame drew, for automation. Read-only: a fresh object on every read.
  NetworkView.prototype.probe = function () {
    var view = this, last = this.last || {labels: []};
    return Object.freeze({
      renderer: this.renderer ? this.renderer.kind : null,
      nodes: last.nodes,
      links: last.links,
      arrows: last.arrows,
      resolution: last.resolution,
      labels: last.labels.slice(),
      hovered: this.hover,
      frames: this.frames,
      ticks: this.ticks,
      firstFrameMs: this.firstFrameMs,
      scale: this.transform ? this.transform.k : 1,
      nodeColours: this.net ? this.net.nodeColour.slice() : [],
      // Where node i was drawn, in CSS pixels from the element's top left corner.
      screenPosition: function (i) {
        var t = view.transform;
        return {x: view.xy[2 * i] * t.k + t.x, y: view.xy[2 * i + 1] * t.k + t.y};
      },
      // Draws a frame now and reads back the colour of the network layer at a CSS pixel.
      pixel: function (px, py) {
        view.renderer.draw(view.frameState());
        return view.renderer.pixel(Math.round(px * view.dpr), Math.round(py * view.dpr));
      },
    });
  };

  window.PageWidgets.register('forceNetwork', function (el) {
    var view = new NetworkView(el);
    return {
      renderValue: function (x) {
        view.show(x);
      },
      resize: function () {
        if (view.net) view.resize();
      },
    };
  });
})();
