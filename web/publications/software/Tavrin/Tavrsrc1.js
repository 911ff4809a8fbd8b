// Page runtime of the network page.
//
// A page holds, for each widget, an element whose class names the widget kind and whose id ties
// it to two script elements: a JSON data block (type "application/json") and a sizing block
// (type "application/htmlwidget-sizing"), both carrying data-for="<id>". Widget scripts register
// a factory by kind; once the document is ready the runtime sizes each element, creates its
// widget and hands it the data's "x" member. The data is only ever parsed as JSON: its "evals"
// and "jsHooks" members are ignored, so no text from a page is run as code.
(function () {
  'use strict';

  var factories = Object.create(null);
  var widgets = [];
  var ready = false;

  // Sizing used when a page has no sizing block, or a block the runtime cannot read.
  var DEFAULT_SIZING = {width: 960, height: 500, padding: 10, fill: true};

  // The script element of the given type tied to id, or null. Compared as plain strings, so an id
  // never reaches a selector.
  function tiedScript(type, id) {
    var scripts = document.getElementsByTagName('script');
    for (var i = 0; i < scripts.length; i++) {
      var s = scripts[i];
      if (s.getAttribute('type') === type && s.getAttribute('data-for') === id) return s;
    }
    return null;
  }

  function positiveNumber(value, fallback) {
    return typeof value === 'number' && isFinite(value) && value > 0 ? value : fallback;
  }

  // The browser member of the sizing block: a page opened in a browser is sized by it.
  function readSizing(id) {
    var script = tiedScript('application/htmlwidget-sizing', id);
    var browser = null;
    if (script) {
      try {
        var parsed = JSON.parse(script.textContent);
        browser = parsed && typeof parsed.browser === 'object' ? parsed.browser : null;
      } catch (e) {
        console.warn(
          'Page runtime: the sizing block of "' + id + '" is not JSON; default sizing used.',
        );
      }
    }
    browser = browser || {};
    return {
      width: positiveNumber(browser.width, DEFAULT_SIZING.width),
      height: positiveNumber(browser.height, DEFAULT_SIZING.height),
      fill: browser.fill === undefined ? DEFAULT_SIZING.fill : browser.fill === true,
    };
  }

  // A filling widget takes its container's size; should the container give it none, or the
  // widget not fill, it gets the sizing block's fixed size.
  function applySizing(el, sizing) {
    if (sizing.fill) {
      el.style.width = '100%';
      el.style.height = '100%';
      if (el.clientWidth === 0) el.style.width = sizing.width + 'px';
      if (el.clientHeight === 0) el.style.height = sizing.height + 'px';
    } else {
      el.style.width = sizing.width + 'px';
      el.style.height = sizing.height + 'px';
    }
  }

  // Says on the page, not only on the console, why a widget draws nothing.
  function showFailure(el, message) {
    console.error(message);
    var note = document.createElement('div');
    note.setAttribute('role', 'alert');
    note.style.cssText =
      'margin-top: 16px; padding: 8px 12px; font: 14px/1.4 sans-serif; color: #8a0000;' +
      ' background: #fff4f4; border: 1px solid #d99; border-radius: 4px; overflow-wrap: anywhere;';
    note.textContent = message;
    el.appendChild(note);
  }

  function renderElement(el, kind) {
    if (el.__pageWidget) return;
    var id = el.id;
    var dataScript = id ? tiedScript('application/json', id) : null;
    if (!dataScript) {
      showFailure(el, 'The ' + kind + ' widget "' + id + '" has no data block.');
      return;
    }
    var data;
    try {
      data = JSON.parse(dataScript.textContent);
    } catch (e) {
      showFailure(
        el,
        'This page cannot draw its network: its data block is not valid JSON (' +
          e.message +
          '). The page may have been cut short, or changed since it was written.',
      );
      return;
    }
    applySizing(el, readSizing(id));
    try {
      var widget = factories[kind](el, el.clientWidth, el.clientHeight);
      el.__pageWidget = widget;
      widgets.push({el: el, widget: widget});
      widget.renderValue(data && typeof data === 'object' ? data.x : undefined);
    } catch (e) {
      showFailure(el, 'The ' + kind + ' widget "' + id + '" failed: ' + (e && e.message));
    }
  }

  function renderKind(kind) {
    var els = document.getElementsByClassName(kind);
    for (var i = 0; i < els.length; i++) renderElement(els[i], kind);
  }

  function renderAll() {
    ready = true;
    for (var kind in factories) renderKind(kind);
  }

  var resizePending = false;
  function resizeAll() {
    resizePending = false;
    for (var i = 0; i < widgets.length; i++) {
      var w = widgets[i];
      if (typeof w.widget.resize === 'function') {
        w.widget.resize(w.el.clientWidth, w.el.clientHeight);
      }
    }
  }

  window.addEventListener('resize', function () {
    if (resizePending) return;
    resizePending = true;
    requestAnimationFrame(resizeAll);
  });

  // Registers a widget kind. factory(el, width, height) returns an object with
  // renderValue(x) and, optionally, resize(width, height).
  function register(kind, factory) {
    if (typeof kind !== 'string' || typeof factory !== 'function') {
      throw new TypeError('PageWidgets.register(kind, factory) takes a name and a function');
    }
    factories[kind] = factory;
    if (ready) renderKind(kind);
  }

  window.PageWidgets = Object.freeze({register: register});

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', renderAll);
  } else {
    setTimeout(renderAll, 0);
  }
})();
