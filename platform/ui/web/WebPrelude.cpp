/*
 * Supplies the script that gives a page its browser objects: document, window, events, timers,
 * storage and requests. Page calls go down through the native functions, mostly dom(op, ...) with
 * node numbers, and the host comes back in through the hidden __pelix functions. The tree itself
 * stays native; wrap() makes one script object per number and keeps it in wrappers, so === works
 * between nodes and listeners stay with theirs. Timers and requests work alike: a number goes out
 * with the native call, and the same number finds the callback or request when the host reports
 * back.
 */
#include "platform/ui/web/WebPrelude.h"

namespace platform {

// Returns a literal with static lifetime, so nobody frees it. Before it runs, the host must have
// set __pelixPage and the __pelixNative functions on the global object: the script takes them into
// its closure, then deletes the global names, so page code finds none of them there. It is meant
// for one run per global object, as hidden() defines names that cannot be redefined. Inside, order
// matters: the prototypes must be filled before wrap() makes the document object. Later,
// __pelixSetPage changes the same page object that location reads, so a new href shows at once.
const char* webPreludeScript() {
    return R"js(
(function (global) {
  'use strict';
  var page = global.__pelixPage;
  var native = {
    navigate: global.__pelixNativeNavigate, timer: global.__pelixNativeTimer, clearTimer: global.__pelixNativeClearTimer,
    log: global.__pelixNativeLog, alert: global.__pelixNativeAlert, confirm: global.__pelixNativeConfirm,
    prompt: global.__pelixNativePrompt, history: global.__pelixNativeHistory, reload: global.__pelixNativeReload,
    resolve: global.__pelixNativeResolve, xhr: global.__pelixNativeXhr, cookie: global.__pelixNativeCookie,
    dom: global.__pelixNativeDom
  };
  ['__pelixPage', '__pelixNativeNavigate', '__pelixNativeTimer', '__pelixNativeClearTimer', '__pelixNativeLog',
   '__pelixNativeAlert', '__pelixNativeConfirm', '__pelixNativePrompt', '__pelixNativeHistory', '__pelixNativeReload',
   '__pelixNativeResolve', '__pelixNativeXhr', '__pelixNativeCookie', '__pelixNativeDom'].forEach(function (k) { delete global[k]; });

  function hidden(name, value) {
    Object.defineProperty(global, name, { value: value, writable: false, enumerable: false, configurable: false });
  }
  function navigate(url, kind) { native.navigate(String(url), kind || 'other'); }

  // ---- events: listeners, capture and bubbling along the node's ancestors, default actions ----
  function Event(type, init) {
    init = init || {};
    this.type = String(type); this.bubbles = !!init.bubbles; this.cancelable = init.cancelable !== false;
    this.defaultPrevented = false; this.target = null; this.currentTarget = null; this.eventPhase = 0;
    this.timeStamp = Date.now(); this._stop = false; this._stopNow = false;
  }
  Event.prototype.preventDefault = function () { if (this.cancelable) this.defaultPrevented = true; };
  Event.prototype.stopPropagation = function () { this._stop = true; };
  Event.prototype.stopImmediatePropagation = function () { this._stop = true; this._stopNow = true; };
  function CustomEvent(type, init) { Event.call(this, type, init); this.detail = init && init.detail !== undefined ? init.detail : null; }
  CustomEvent.prototype = Object.create(Event.prototype);
  function EventTarget() {}
  function listenersOf(target) {
    if (!target.__listeners) Object.defineProperty(target, '__listeners', { value: {}, enumerable: false });
    return target.__listeners;
  }
  EventTarget.prototype.addEventListener = function (type, fn, options) {
    if (typeof fn !== 'function' && !(fn && typeof fn.handleEvent === 'function')) return;
    var capture = options === true || !!(options && options.capture), once = !!(options && options.once);
    var l = listenersOf(this), list = l[type] = l[type] || [];
    for (var i = 0; i < list.length; i++) if (list[i].fn === fn && list[i].capture === capture) return;
    list.push({ fn: fn, capture: capture, once: once });
  };
  EventTarget.prototype.removeEventListener = function (type, fn, options) {
    var capture = options === true || !!(options && options.capture);
    var list = this.__listeners && this.__listeners[type];
    if (!list) return;
    for (var i = 0; i < list.length; i++) if (list[i].fn === fn && list[i].capture === capture) { list.splice(i, 1); return; }
  };
  function reportError(e) { native.log('error', String(e && e.stack ? e + '\n' + e.stack : e)); }
  function inlineHandler(target, type) {
    var own = target['on' + type];
    if (typeof own === 'function') return own;
    if (target.nodeType === 1) {
      var code = target.getAttribute('on' + type);
      if (code) {
        try { return new Function('event', code); } catch (e) { reportError(e); }
      }
    }
    return null;
  }
  function invoke(target, event, capturePhase) {
    var list = target.__listeners && target.__listeners[event.type];
    event.currentTarget = target;
    if (!capturePhase || target === event.target) {
      var h = inlineHandler(target, event.type);
      if (h) {
        try { if (h.call(target, event) === false) event.preventDefault(); } catch (e) { reportError(e); }
      }
    }
    if (!list) return;
    list.slice().forEach(function (entry) {
      if (event._stopNow) return;
      if (target !== event.target && entry.capture !== capturePhase) return;
      if (entry.once) target.removeEventListener(event.type, entry.fn, { capture: entry.capture });
      try {
        if (typeof entry.fn === 'function') entry.fn.call(target, event); else entry.fn.handleEvent(event);
      } catch (e) { reportError(e); }
    });
  }
  EventTarget.prototype.dispatchEvent = function (event) {
    if (!(event instanceof Event)) {
      var plain = event; event = new Event(plain.type, plain);
      Object.keys(plain).forEach(function (k) { if (!(k in event)) event[k] = plain[k]; });
    }
    event.target = this;
    var path = [];
    for (var n = this.parentNode; n; n = n.parentNode) path.push(n);
    if (this.nodeType !== undefined && path.length && path[path.length - 1] === document) path.push(global);
    var i;
    event.eventPhase = 1;
    for (i = path.length - 1; i >= 0 && !event._stop; i--) invoke(path[i], event, true);
    event.eventPhase = 2;
    if (!event._stop) invoke(this, event, false);
    event.eventPhase = 3;
    if (event.bubbles) for (i = 0; i < path.length && !event._stop; i++) invoke(path[i], event, false);
    event.eventPhase = 0;
    event.currentTarget = null;
    return !event.defaultPrevented;
  };

  // ---- location ----
  function parse(href) {
    var m = /^([a-zA-Z][a-zA-Z0-9+.\-]*:)(?:\/\/([^\/?#]*))?([^?#]*)(\?[^#]*)?(#.*)?$/.exec(href) || [];
    var host = m[2] || '', colon = host.lastIndexOf(':');
    var hasPort = colon >= 0 && host.indexOf(']') < colon;
    return { protocol: m[1] || '', host: host, hostname: hasPort ? host.slice(0, colon) : host,
             port: hasPort ? host.slice(colon + 1) : '', pathname: m[3] || '', search: m[4] || '', hash: m[5] || '',
             origin: (m[1] || '') + '//' + host };
  }
  var location = {
    assign: function (u) { navigate(u, 'other'); },
    replace: function (u) { navigate(u, 'replace'); },
    reload: function () { native.reload(); },
    toString: function () { return page.href; }
  };
  Object.defineProperty(location, 'href', { get: function () { return page.href; }, set: function (v) { navigate(v, 'other'); }, enumerable: true });
  ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'origin'].forEach(function (k) {
    Object.defineProperty(location, k, { get: function () { return parse(page.href)[k]; }, enumerable: true });
  });
  Object.defineProperty(location, 'hash', {
    get: function () { return parse(page.href).hash; },
    set: function (v) { v = String(v); navigate(v.charAt(0) === '#' ? v : '#' + v, 'other'); }, enumerable: true
  });

  // ---- the document: script objects over the page's own nodes, one object per node ----
  var wrappers = {};
  function dom(op, a, b, c) { return native.dom(op, a, b, c); }
  function wrap(id) {
    if (id === null || id === undefined) return null;
    var w = wrappers[id];
    if (w) return w;
    var d = dom('describe', id);
    var proto = d.type === 1 ? (d.tag === 'form' ? FormProto : ElementProto) : d.type === 3 ? TextProto : d.type === 9 ? DocumentProto : NodeProto;
    w = Object.create(proto);
    Object.defineProperty(w, '__id', { value: id, enumerable: false });
    Object.defineProperty(w, '__tag', { value: d.tag, enumerable: false });
    if (d.type === 1) {
      Object.defineProperty(w, 'style', { value: makeStyle(w), enumerable: true });
      Object.defineProperty(w, 'classList', { value: makeClassList(w), enumerable: true });
      Object.defineProperty(w, 'dataset', { value: makeDataset(w), enumerable: true });
    }
    wrappers[id] = w;
    return w;
  }
  function wrapAll(ids) { return ids.map(wrap); }
  function idOf(node) {
    if (!node || node.__id === undefined) throw new TypeError('not a node of this page');
    return node.__id;
  }
  function accessor(proto, name, get, set) {
    Object.defineProperty(proto, name, { get: get, set: set || function () {}, enumerable: true, configurable: true });
  }

  var NodeProto = Object.create(EventTarget.prototype);
  NodeProto.ELEMENT_NODE = 1; NodeProto.TEXT_NODE = 3; NodeProto.COMMENT_NODE = 8; NodeProto.DOCUMENT_NODE = 9;
  accessor(NodeProto, 'nodeType', function () { return dom('describe', this.__id).type; });
  accessor(NodeProto, 'nodeName', function () {
    var t = this.__tag; return t.charAt(0) === '#' ? t : t.toUpperCase();
  });
  accessor(NodeProto, 'parentNode', function () { return wrap(dom('parent', this.__id)); });
  accessor(NodeProto, 'parentElement', function () { var p = this.parentNode; return p && p.nodeType === 1 ? p : null; });
  accessor(NodeProto, 'childNodes', function () { return wrapAll(dom('childNodes', this.__id)); });
  accessor(NodeProto, 'firstChild', function () { var c = this.childNodes; return c[0] || null; });
  accessor(NodeProto, 'lastChild', function () { var c = this.childNodes; return c[c.length - 1] || null; });
  function sibling(node, step) {
    var p = node.parentNode;
    if (!p) return null;
    var c = p.childNodes, i = c.indexOf(node);
    return c[i + step] || null;
  }
  accessor(NodeProto, 'nextSibling', function () { return sibling(this, 1); });
  accessor(NodeProto, 'previousSibling', function () { return sibling(this, -1); });
  accessor(NodeProto, 'ownerDocument', function () { return document; });
  accessor(NodeProto, 'isConnected', function () { return document.contains(this); });
  accessor(NodeProto, 'textContent', function () { return dom('textContent', this.__id); },
           function (v) { dom('setTextContent', this.__id, v === null || v === undefined ? '' : String(v)); });
  accessor(NodeProto, 'nodeValue', function () { return this.nodeType === 1 ? null : dom('textContent', this.__id); },
           function (v) { if (this.nodeType !== 1) dom('setData', this.__id, String(v)); });
  NodeProto.appendChild = function (child) { return this.insertBefore(child, null); };
  // The page's tree has its own insertBefore: a node moves from where it was.
  NodeProto.insertBefore = function (child, reference) {
    if (child && child.__fragment) {
      var self = this;
      child.childNodes.forEach(function (c) { self.insertBefore(c, reference); });
      return child;
    }
    dom('insertBefore', this.__id, idOf(child), reference ? idOf(reference) : null);
    return child;
  };
  NodeProto.removeChild = function (child) { dom('removeChild', this.__id, idOf(child)); return child; };
  NodeProto.replaceChild = function (child, old) { this.insertBefore(child, old); return this.removeChild(old); };
  NodeProto.remove = function () { var p = this.parentNode; if (p) p.removeChild(this); };
  NodeProto.contains = function (other) {
    for (var n = other; n; n = n.parentNode) if (n === this) return true;
    return false;
  };
  NodeProto.hasChildNodes = function () { return this.childNodes.length > 0; };
  NodeProto.cloneNode = function (deep) {
    if (this.nodeType === 3) return document.createTextNode(this.textContent);
    var holder = document.createElement('div');
    holder.innerHTML = this.outerHTML;
    var copy = holder.firstChild;
    holder.removeChild(copy);
    if (!deep) while (copy.firstChild) copy.removeChild(copy.firstChild);
    return copy;
  };

  var TextProto = Object.create(NodeProto);
  accessor(TextProto, 'data', function () { return this.textContent; }, function (v) { dom('setData', this.__id, String(v)); });
  accessor(TextProto, 'length', function () { return this.textContent.length; });

  var ElementProto = Object.create(NodeProto);
  accessor(ElementProto, 'tagName', function () { return this.__tag.toUpperCase(); });
  accessor(ElementProto, 'localName', function () { return this.__tag; });
  ElementProto.getAttribute = function (n) { return dom('getAttribute', this.__id, String(n).toLowerCase()); };
  ElementProto.setAttribute = function (n, v) { dom('setAttribute', this.__id, String(n).toLowerCase(), String(v)); };
  ElementProto.removeAttribute = function (n) { dom('removeAttribute', this.__id, String(n).toLowerCase()); };
  ElementProto.hasAttribute = function (n) { return this.getAttribute(n) !== null; };
  ElementProto.toggleAttribute = function (n, force) {
    var on = force === undefined ? !this.hasAttribute(n) : !!force;
    if (on) this.setAttribute(n, ''); else this.removeAttribute(n);
    return on;
  };
  accessor(ElementProto, 'attributes', function () {
    return dom('attributes', this.__id).map(function (p) { return { name: p[0], value: p[1], nodeName: p[0], nodeValue: p[1] }; });
  });
  function reflect(name, attr, isBool) {
    accessor(ElementProto, name, isBool ? function () { return this.hasAttribute(attr); } : function () {
      var v = this.getAttribute(attr); return v === null ? '' : v;
    }, isBool ? function (v) { this.toggleAttribute(attr, !!v); } : function (v) { this.setAttribute(attr, v); });
  }
  reflect('id', 'id'); reflect('className', 'class'); reflect('name', 'name'); reflect('title', 'title');
  reflect('placeholder', 'placeholder'); reflect('alt', 'alt'); reflect('action', 'action'); reflect('target', 'target');
  reflect('disabled', 'disabled', true); reflect('hidden', 'hidden', true); reflect('readOnly', 'readonly', true);
  reflect('required', 'required', true);
  accessor(ElementProto, 'type', function () {
    var t = this.getAttribute('type');
    if (this.__tag === 'input') return t ? t.toLowerCase() : 'text';
    if (this.__tag === 'button') return t ? t.toLowerCase() : 'submit';
    if (this.__tag === 'select') return 'select-one';
    return t || '';
  }, function (v) { this.setAttribute('type', v); });
  accessor(ElementProto, 'method', function () { return (this.getAttribute('method') || 'get').toLowerCase(); },
           function (v) { this.setAttribute('method', v); });
  accessor(ElementProto, 'href', function () { var h = this.getAttribute('href'); return h === null ? '' : native.resolve(h); },
           function (v) { this.setAttribute('href', v); });
  accessor(ElementProto, 'src', function () { var v = this.getAttribute('src'); return v === null ? '' : native.resolve(v); },
           function (v) { this.setAttribute('src', v); });
  accessor(ElementProto, 'value', function () { return dom('value', this.__id); },
           function (v) { dom('setValue', this.__id, v === null || v === undefined ? '' : String(v)); });
  accessor(ElementProto, 'checked', function () { return dom('checked', this.__id); },
           function (v) { setChecked(this, !!v); });
  accessor(ElementProto, 'selected', function () { return dom('checked', this.__id); },
           function (v) { dom('setChecked', this.__id, !!v); });
  accessor(ElementProto, 'form', function () { return wrap(dom('form', this.__id)); });
  accessor(ElementProto, 'options', function () { return this.querySelectorAll('option'); });
  accessor(ElementProto, 'selectedIndex', function () {
    var o = this.options, v = this.value;
    for (var i = 0; i < o.length; i++) if (o[i].value === v) return i;
    return -1;
  }, function (i) {
    var o = this.options;
    o.forEach(function (opt, k) { dom('setChecked', opt.__id, k === i); });
    // The option picked is the list's value, over one a script gave before.
    dom('setValue', this.__id, o[i] ? o[i].value : '');
  });
  accessor(ElementProto, 'innerHTML', function () { return dom('innerHTML', this.__id); },
           function (v) { dom('setInnerHTML', this.__id, v === null || v === undefined ? '' : String(v)); });
  accessor(ElementProto, 'outerHTML', function () { return dom('outerHTML', this.__id); },
           function (v) { dom('setOuterHTML', this.__id, String(v)); });
  accessor(ElementProto, 'innerText', function () { return this.textContent; }, function (v) { this.textContent = v; });
  accessor(ElementProto, 'children', function () { return wrapAll(dom('children', this.__id)); });
  accessor(ElementProto, 'childElementCount', function () { return this.children.length; });
  accessor(ElementProto, 'firstElementChild', function () { return this.children[0] || null; });
  accessor(ElementProto, 'lastElementChild', function () { var c = this.children; return c[c.length - 1] || null; });
  function elementSibling(node, step) {
    var p = node.parentNode;
    if (!p || p.nodeType !== 1) return null;
    var c = p.children, i = c.indexOf(node);
    return c[i + step] || null;
  }
  accessor(ElementProto, 'nextElementSibling', function () { return elementSibling(this, 1); });
  accessor(ElementProto, 'previousElementSibling', function () { return elementSibling(this, -1); });
  ElementProto.querySelector = function (s) { return wrap(dom('query', this.__id, String(s))); };
  ElementProto.querySelectorAll = function (s) { return wrapAll(dom('queryAll', this.__id, String(s))); };
  ElementProto.getElementsByTagName = function (t) { return this.querySelectorAll(String(t).toLowerCase() === '*' ? '*' : String(t)); };
  ElementProto.getElementsByClassName = function (c) {
    return this.querySelectorAll(String(c).trim().split(/\s+/).map(function (k) { return '.' + k; }).join(''));
  };
  ElementProto.matches = function (s) { return dom('matches', this.__id, String(s)); };
  ElementProto.closest = function (s) {
    for (var n = this; n && n.nodeType === 1; n = n.parentNode) if (n.matches(s)) return n;
    return null;
  };
  // Where the element shows, laid out with every change made so far.
  ElementProto.getBoundingClientRect = function () {
    var r = dom('rect', this.__id);
    return { x: r.x, y: r.y, left: r.x, top: r.y, width: r.width, height: r.height, right: r.x + r.width, bottom: r.y + r.height };
  };
  ElementProto.getClientRects = function () { return [this.getBoundingClientRect()]; };
  accessor(ElementProto, 'offsetWidth', function () { return Math.round(dom('rect', this.__id).width); });
  accessor(ElementProto, 'offsetHeight', function () { return Math.round(dom('rect', this.__id).height); });
  accessor(ElementProto, 'offsetLeft', function () { return Math.round(dom('rect', this.__id).x); });
  accessor(ElementProto, 'offsetTop', function () { return Math.round(dom('rect', this.__id).y); });
  accessor(ElementProto, 'clientWidth', function () { return this.offsetWidth; });
  accessor(ElementProto, 'clientHeight', function () { return this.offsetHeight; });
  accessor(ElementProto, 'scrollHeight', function () { return this.offsetHeight; });
  ElementProto.scrollIntoView = function () {};
  ElementProto.focus = function () { this.dispatchEvent(new Event('focus')); };
  ElementProto.blur = function () { this.dispatchEvent(new Event('blur')); };
  ElementProto.insertAdjacentHTML = function (where, html) {
    var holder = document.createElement('div');
    holder.innerHTML = html;
    var nodes = holder.childNodes, self = this, parent = this.parentNode;
    where = String(where).toLowerCase();
    nodes.forEach(function (n) {
      if (where === 'beforebegin' && parent) parent.insertBefore(n, self);
      else if (where === 'afterbegin') self.insertBefore(n, self.firstChild);
      else if (where === 'beforeend') self.appendChild(n);
      else if (where === 'afterend' && parent) parent.insertBefore(n, self.nextSibling);
    });
  };
  ElementProto.append = function () {
    var self = this;
    Array.prototype.forEach.call(arguments, function (c) { self.appendChild(typeof c === 'string' ? document.createTextNode(c) : c); });
  };
  ElementProto.prepend = function () {
    var self = this, first = this.firstChild;
    Array.prototype.forEach.call(arguments, function (c) { self.insertBefore(typeof c === 'string' ? document.createTextNode(c) : c, first); });
  };

  function setChecked(el, on) {
    if (on && el.type === 'radio' && el.name) {
      var group = el.form ? el.form.querySelectorAll('input[type=radio]') : document.querySelectorAll('input[type=radio]');
      group.forEach(function (other) { if (other !== el && other.name === el.name) dom('setChecked', other.__id, false); });
    }
    dom('setChecked', el.__id, on);
  }

  // The control a label names with its "for", else the first inside it.
  function labelledControl(label) {
    var labelable = function (c) {
      return c && (c.__tag === 'select' || c.__tag === 'textarea' || c.__tag === 'button' ||
                   (c.__tag === 'input' && c.type !== 'hidden'));
    };
    var id = label.getAttribute('for');
    if (id) { var named = document.getElementById(id); return labelable(named) ? named : null; }
    var inside = label.querySelectorAll('input, select, textarea, button');
    for (var i = 0; i < inside.length; i++) if (labelable(inside[i])) return inside[i];
    return null;
  }
  // A click's default action, when no listener prevented it.
  function activate(el) {
    for (var n = el; n && n.nodeType === 1; n = n.parentNode) {
      var tag = n.__tag;
      if (tag === 'a' && n.hasAttribute('href')) {
        var href = n.getAttribute('href');
        if (/^javascript:/i.test(href)) { (0, eval)(decodeURIComponent(href.slice(11))); return; }
        navigate(href, 'link');
        return;
      }
      if (tag === 'input' || tag === 'button' || tag === 'textarea') {
        if (n.disabled) return;
        var type = tag === 'textarea' ? 'textarea' : n.type;
        if (type === 'submit' || type === 'image') { var f = n.form; if (f) requestSubmit(f, n); }
        else if (type === 'reset') { var r = n.form; if (r) r.reset(); }
        // A tap on a field to type into puts the cursor in it.
        else if (tag !== 'button' && ['text', 'password', 'number', 'tel', 'email', 'search', 'url', 'textarea'].indexOf(type) >= 0 &&
                 !n.hasAttribute('readonly')) { dom('focus', n.__id); n.dispatchEvent(new Event('focus')); }
        return;
      }
      if (tag === 'label') {
        var target = labelledControl(n);
        if (!target || target === el || target.disabled) return;
        // A label presses a box or a button, and puts the cursor in a field (a list offers its options).
        var kind = target.__tag === 'input' ? target.type : target.__tag;
        if (['button', 'checkbox', 'radio', 'submit', 'reset', 'image', 'file'].indexOf(kind) >= 0) target.click();
        else { dom('focus', target.__id); target.dispatchEvent(new Event('focus')); }
        return;
      }
    }
  }
  ElementProto.click = function () {
    var toggles = this.__tag === 'input' && (this.type === 'checkbox' || this.type === 'radio');
    var was = toggles ? this.checked : false;
    if (this.disabled) return;
    // A box is ticked before the listeners hear of it, and unticked again if one prevents it.
    if (toggles) setChecked(this, this.type === 'radio' ? true : !was);
    var go = this.dispatchEvent(new Event('click', { bubbles: true }));
    if (toggles) {
      if (!go) { setChecked(this, was); return; }
      if (was !== this.checked) {
        this.dispatchEvent(new Event('input', { bubbles: true }));
        this.dispatchEvent(new Event('change', { bubbles: true }));
      }
      return;
    }
    if (go) activate(this);
  };

  var FormProto = Object.create(ElementProto);
  function requestSubmit(form, submitter) {
    if (form.dispatchEvent(new Event('submit', { bubbles: true }))) dom('submit', form.__id, submitter ? submitter.__id : null);
  }
  FormProto.submit = function () { dom('submit', this.__id, null); };
  FormProto.requestSubmit = function (submitter) { requestSubmit(this, submitter); };
  FormProto.reset = function () {
    this.querySelectorAll('input, textarea, select').forEach(function (f) { dom('setValue', f.__id, f.getAttribute('value') || ''); });
  };
  accessor(FormProto, 'elements', function () { return this.querySelectorAll('input, select, textarea, button'); });

  // element.style: the style attribute, one property at a time.
  function kebab(name) { return String(name).replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); }); }
  function readStyle(el) {
    var out = {}, text = el.getAttribute('style') || '';
    text.split(';').forEach(function (decl) {
      var at = decl.indexOf(':');
      if (at > 0) out[decl.slice(0, at).trim().toLowerCase()] = decl.slice(at + 1).trim();
    });
    return out;
  }
  function writeStyle(el, props) {
    var text = Object.keys(props).filter(function (k) { return props[k] !== ''; })
      .map(function (k) { return k + ': ' + props[k]; }).join('; ');
    if (text) el.setAttribute('style', text); else el.removeAttribute('style');
  }
  function makeStyle(el) {
    var methods = {
      getPropertyValue: function (n) { return readStyle(el)[kebab(n)] || ''; },
      setProperty: function (n, v) { var p = readStyle(el); p[kebab(n)] = v === null ? '' : String(v); writeStyle(el, p); },
      removeProperty: function (n) { var p = readStyle(el), old = p[kebab(n)] || ''; delete p[kebab(n)]; writeStyle(el, p); return old; }
    };
    return new Proxy({}, {
      get: function (t, name) {
        if (typeof name !== 'string') return undefined;
        if (methods[name]) return methods[name];
        if (name === 'cssText') return el.getAttribute('style') || '';
        return readStyle(el)[kebab(name)] || '';
      },
      set: function (t, name, value) {
        if (name === 'cssText') { el.setAttribute('style', String(value)); return true; }
        methods.setProperty(name, value);
        return true;
      }
    });
  }
  function makeClassList(el) {
    function list() { return (el.getAttribute('class') || '').split(/\s+/).filter(Boolean); }
    function write(l) { el.setAttribute('class', l.join(' ')); }
    return {
      contains: function (c) { return list().indexOf(String(c)) >= 0; },
      add: function () { var l = list(); Array.prototype.forEach.call(arguments, function (c) { if (l.indexOf(String(c)) < 0) l.push(String(c)); }); write(l); },
      remove: function () { var out = Array.prototype.map.call(arguments, String); write(list().filter(function (c) { return out.indexOf(c) < 0; })); },
      toggle: function (c, force) {
        var on = force === undefined ? !this.contains(c) : !!force;
        if (on) this.add(c); else this.remove(c);
        return on;
      },
      item: function (i) { return list()[i] || null; },
      get length() { return list().length; },
      toString: function () { return list().join(' '); }
    };
  }
  function makeDataset(el) {
    return new Proxy({}, {
      get: function (t, name) { return typeof name === 'string' ? (el.getAttribute('data-' + kebab(name)) === null ? undefined : el.getAttribute('data-' + kebab(name))) : undefined; },
      set: function (t, name, value) { el.setAttribute('data-' + kebab(name), String(value)); return true; }
    });
  }

  var DocumentProto = Object.create(NodeProto);
  var roots = dom('root');
  var document = wrap(roots.document);
  document.getElementById = function (id) { return wrap(dom('byId', String(id))); };
  document.querySelector = function (s) { return wrap(dom('query', roots.document, String(s))); };
  document.querySelectorAll = function (s) { return wrapAll(dom('queryAll', roots.document, String(s))); };
  document.getElementsByTagName = function (t) { return document.querySelectorAll(String(t)); };
  document.getElementsByClassName = function (c) { return document.documentElement.getElementsByClassName(c); };
  document.getElementsByName = function (n) {
    return document.querySelectorAll('*').filter(function (e) { return e.getAttribute('name') === String(n); });
  };
  document.createElement = function (tag) { return wrap(dom('create', String(tag))); };
  document.createTextNode = function (t) { return wrap(dom('text', String(t))); };
  document.createDocumentFragment = function () {
    var f = document.createElement('div');
    Object.defineProperty(f, '__fragment', { value: true });
    return f;
  };
  document.createEvent = function () {
    var e = new Event('');
    e.initEvent = function (type, bubbles, cancelable) { this.type = String(type); this.bubbles = !!bubbles; this.cancelable = cancelable !== false; };
    return e;
  };
  document.elementFromPoint = function (x, y) { return wrap(dom('fromPoint', Number(x), Number(y))); };
  accessor(document, 'documentElement', function () { return wrap(dom('root').documentElement); });
  accessor(document, 'head', function () { return wrap(dom('root').head); });
  accessor(document, 'body', function () { return wrap(dom('root').body); });
  var titleSet = null;
  accessor(document, 'title', function () { return titleSet !== null ? titleSet : dom('title').trim(); },
           function (v) { titleSet = String(v); });
  document.nodeType = 9;
  document.referrer = page.referrer || '';
  document.readyState = 'loading';
  document.characterSet = 'UTF-8';
  document.compatMode = 'CSS1Compat';
  accessor(document, 'forms', function () { return document.querySelectorAll('form'); });
  accessor(document, 'images', function () { return document.querySelectorAll('img'); });
  accessor(document, 'links', function () { return document.querySelectorAll('a[href]'); });
  accessor(document, 'URL', function () { return page.href; });
  accessor(document, 'location', function () { return location; }, function (v) { navigate(v, 'other'); });
  accessor(document, 'cookie', function () { return native.cookie(); });

  // A person's finger on the element: touches, then the click and what it does.
  hidden('__pelixTap', function (id) {
    var el = wrap(id);
    if (!el) return false;
    el.dispatchEvent(new Event('touchstart', { bubbles: true }));
    el.dispatchEvent(new Event('touchend', { bubbles: true }));
    el.click();
    return true;
  });
  // A finger that goes down, moves and lifts on the element it went down on
  // (page and window coordinates); false when the page prevented it.
  hidden('__pelixTouch', function (id, type, pageX, pageY, clientX, clientY) {
    var el = wrap(id);
    if (!el) return false;
    var touch = { identifier: 0, target: el, pageX: pageX, pageY: pageY, clientX: clientX, clientY: clientY,
                  screenX: clientX, screenY: clientY };
    var event = new Event(type, { bubbles: true, cancelable: type !== 'touchcancel' });
    var lifted = type === 'touchend' || type === 'touchcancel';
    event.touches = lifted ? [] : [touch];
    event.targetTouches = event.touches;
    event.changedTouches = [touch];
    return el.dispatchEvent(event);
  });
  hidden('__pelixClickNode', function (id) {
    var el = wrap(id);
    if (!el) return false;
    el.click();
    return true;
  });
  // The option a person picked from a list.
  hidden('__pelixFieldChosen', function (id, index) {
    var el = wrap(id);
    if (!el) return;
    var before = el.value;
    el.selectedIndex = index;
    if (el.value !== before) {
      el.dispatchEvent(new Event('input', { bubbles: true }));
      el.dispatchEvent(new Event('change', { bubbles: true }));
    }
  });
  // What a person typed into a field's control.
  hidden('__pelixFieldEdited', function (id, value, done) {
    var el = wrap(id);
    if (!el) return;
    dom('setValue', id, String(value));
    el.dispatchEvent(new Event(done ? 'change' : 'input', { bubbles: true }));
  });

  // ---- the window ----
  // The global object's prototype cannot change: it takes the event methods itself.
  ['addEventListener', 'removeEventListener', 'dispatchEvent'].forEach(function (k) { global[k] = EventTarget.prototype[k]; });
  global.Event = Event;
  global.CustomEvent = CustomEvent;
  global.window = global;
  global.self = global;
  global.top = global;
  global.parent = global;
  global.document = document;
  Object.defineProperty(global, 'location', { get: function () { return location; }, set: function (v) { navigate(v, 'other'); } });
  global.navigator = { userAgent: page.userAgent, appName: 'Netscape', appVersion: page.userAgent.replace(/^Mozilla\//, ''),
                       platform: page.platform, language: page.language, languages: [page.language],
                       onLine: true, cookieEnabled: true, vendor: '' };
  global.screen = { width: page.screenWidth, height: page.screenHeight, availWidth: page.screenWidth, availHeight: page.screenHeight };
  global.innerWidth = page.screenWidth;
  global.innerHeight = page.screenHeight;
  global.devicePixelRatio = page.screenScale;
  global.history = {
    back: function () { native.history(-1); }, forward: function () { native.history(1); },
    go: function (n) { native.history(Number(n) || 0); }, pushState: function () {}, replaceState: function () {}
  };
  Object.defineProperty(global.history, 'length', { get: function () { return page.historyLength; } });

  // ---- timers ----
  var timers = {}, timerSeq = 0;
  function addTimer(fn, ms, args, repeat) {
    var id = ++timerSeq;
    timers[id] = { fn: fn, args: args, repeat: repeat };
    native.timer(id, Math.max(0, Number(ms) || 0), repeat);
    return id;
  }
  global.setTimeout = function (fn, ms) { return addTimer(fn, ms, Array.prototype.slice.call(arguments, 2), false); };
  global.setInterval = function (fn, ms) { return addTimer(fn, ms, Array.prototype.slice.call(arguments, 2), true); };
  global.clearTimeout = global.clearInterval = function (id) {
    if (timers[id]) { delete timers[id]; native.clearTimer(id); }
  };
  hidden('__pelixFireTimer', function (id) {
    var t = timers[id];
    if (!t) return;
    if (!t.repeat) delete timers[id];
    if (typeof t.fn === 'function') t.fn.apply(global, t.args); else (0, eval)(String(t.fn));
  });

  // ---- console and dialogs ----
  function text(args) { return Array.prototype.map.call(args, function (a) {
    if (typeof a === 'string') return a;
    try { return JSON.stringify(a); } catch (e) { return String(a); } }).join(' '); }
  global.console = {};
  ['log', 'info', 'warn', 'error', 'debug'].forEach(function (level) {
    global.console[level] = function () { native.log(level, text(arguments)); };
  });
  global.alert = function (m) { native.alert(m === undefined ? '' : String(m)); };
  global.confirm = function (m) { return native.confirm(m === undefined ? '' : String(m)) === true; };
  global.prompt = function (m, d) { return native.prompt(m === undefined ? '' : String(m), d === undefined ? '' : String(d)); };
  global.open = function (url) { if (url) navigate(url, 'other'); return null; };

  // ---- storage, kept for the page's life ----
  function Storage() {}
  Storage.prototype.getItem = function (k) { return this.hasOwnProperty(k) ? this[k] : null; };
  Storage.prototype.setItem = function (k, v) { this[k] = String(v); };
  Storage.prototype.removeItem = function (k) { delete this[k]; };
  Storage.prototype.clear = function () { var s = this; Object.keys(s).forEach(function (k) { delete s[k]; }); };
  global.localStorage = new Storage();
  global.sessionStorage = new Storage();

  // ---- XMLHttpRequest (asynchronous; same origin unless the server allows it) ----
  var requests = {}, requestSeq = 0;
  function XMLHttpRequest() {
    this.readyState = 0; this.status = 0; this.statusText = ''; this.responseText = ''; this.response = '';
    this.responseURL = ''; this.timeout = 0; this.withCredentials = false; this._headers = {}; this._responseHeaders = {};
  }
  XMLHttpRequest.prototype = Object.create(EventTarget.prototype);
  XMLHttpRequest.UNSENT = 0; XMLHttpRequest.OPENED = 1; XMLHttpRequest.DONE = 4;
  XMLHttpRequest.prototype.open = function (method, url) {
    this._method = String(method).toUpperCase(); this._url = String(url); this.readyState = 1;
  };
  XMLHttpRequest.prototype.setRequestHeader = function (k, v) { this._headers[k] = String(v); };
  XMLHttpRequest.prototype.send = function (body) {
    var id = ++requestSeq;
    requests[id] = this;
    this._id = id;
    native.xhr(id, this._method || 'GET', this._url || '', this._headers, body === undefined || body === null ? null : String(body), this.timeout);
  };
  XMLHttpRequest.prototype.abort = function () { if (this._id) delete requests[this._id]; this.readyState = 0; };
  XMLHttpRequest.prototype.getResponseHeader = function (name) {
    var v = this._responseHeaders[String(name).toLowerCase()];
    return v === undefined ? null : v;
  };
  XMLHttpRequest.prototype.getAllResponseHeaders = function () {
    var h = this._responseHeaders;
    return Object.keys(h).map(function (k) { return k + ': ' + h[k]; }).join('\r\n');
  };
  global.XMLHttpRequest = XMLHttpRequest;
  hidden('__pelixRequestDone', function (id, status, headers, body, url) {
    var r = requests[id];
    if (!r) return;
    delete requests[id];
    r.status = status; r.statusText = status ? String(status) : ''; r.responseText = r.response = body || '';
    r.responseURL = url || ''; r._responseHeaders = headers || {}; r.readyState = 4;
    r.dispatchEvent({ type: 'readystatechange' });
    r.dispatchEvent({ type: status ? 'load' : 'error' });
    r.dispatchEvent({ type: 'loadend' });
  });

  // ---- the page's load events ----
  hidden('__pelixPageLoaded', function (onload) {
    document.readyState = 'interactive';
    document.dispatchEvent({ type: 'DOMContentLoaded' });
    document.readyState = 'complete';
    if (onload) { try { (0, eval)(onload); } catch (e) { console.error(String(e)); } }
    global.dispatchEvent({ type: 'load' });
  });
  hidden('__pelixSetPage', function (href, historyLength) { page.href = href; page.historyLength = historyLength; });
})(this);
)js";
}

}  // namespace platform
