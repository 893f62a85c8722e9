#include "platform/ui/web/WebPrelude.h"

namespace platform {

const char* webPreludeScript() {
    return R"js(
(function (global) {
  'use strict';
  var page = global.__pelixPage;
  var native = {
    navigate: global.__pelixNativeNavigate, timer: global.__pelixNativeTimer, clearTimer: global.__pelixNativeClearTimer,
    log: global.__pelixNativeLog, alert: global.__pelixNativeAlert, confirm: global.__pelixNativeConfirm,
    prompt: global.__pelixNativePrompt, history: global.__pelixNativeHistory, reload: global.__pelixNativeReload,
    resolve: global.__pelixNativeResolve, xhr: global.__pelixNativeXhr, cookie: global.__pelixNativeCookie
  };
  ['__pelixPage', '__pelixNativeNavigate', '__pelixNativeTimer', '__pelixNativeClearTimer', '__pelixNativeLog',
   '__pelixNativeAlert', '__pelixNativeConfirm', '__pelixNativePrompt', '__pelixNativeHistory', '__pelixNativeReload',
   '__pelixNativeResolve', '__pelixNativeXhr', '__pelixNativeCookie'].forEach(function (k) { delete global[k]; });

  function hidden(name, value) {
    Object.defineProperty(global, name, { value: value, writable: false, enumerable: false, configurable: false });
  }
  function navigate(url, kind) { native.navigate(String(url), kind || 'other'); }

  // ---- events ----
  function EventTarget() {}
  EventTarget.prototype.addEventListener = function (type, fn) {
    if (typeof fn !== 'function') return;
    var l = this.__listeners || (Object.defineProperty(this, '__listeners', { value: {}, enumerable: false }), this.__listeners);
    (l[type] = l[type] || []).push(fn);
  };
  EventTarget.prototype.removeEventListener = function (type, fn) {
    var l = this.__listeners && this.__listeners[type];
    if (l) { var i = l.indexOf(fn); if (i >= 0) l.splice(i, 1); }
  };
  EventTarget.prototype.dispatchEvent = function (event) {
    var self = this, prevented = false;
    event.target = event.target || self;
    event.preventDefault = function () { prevented = true; };
    var handler = self['on' + event.type];
    if (typeof handler === 'function' && handler.call(self, event) === false) prevented = true;
    ((self.__listeners && self.__listeners[event.type]) || []).slice().forEach(function (fn) { fn.call(self, event); });
    return !prevented;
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

  // ---- elements ----
  function Element(tag, attributes, text) {
    this.tagName = String(tag).toUpperCase();
    this.nodeName = this.tagName;
    this.nodeType = 1;
    this.attributes = attributes || {};
    this.childNodes = [];
    this.children = this.childNodes;
    this.parentNode = null;
    this.style = {};
    this.textContent = text || '';
    this.innerHTML = text || '';
    this.value = this.attributes.value || '';
  }
  Element.prototype = Object.create(EventTarget.prototype);
  Element.prototype.getAttribute = function (n) { return this.attributes.hasOwnProperty(n) ? this.attributes[n] : null; };
  Element.prototype.setAttribute = function (n, v) { this.attributes[n] = String(v); if (n === 'src') this.src = v; };
  Element.prototype.removeAttribute = function (n) { delete this.attributes[n]; };
  Element.prototype.hasAttribute = function (n) { return this.attributes.hasOwnProperty(n); };
  Element.prototype.appendChild = function (child) {
    if (child.parentNode) child.parentNode.removeChild(child);
    this.childNodes.push(child);
    child.parentNode = this;
    if (attached(this)) loadFrames(child);
    return child;
  };
  Element.prototype.insertBefore = function (child) { return this.appendChild(child); };
  Element.prototype.removeChild = function (child) {
    var i = this.childNodes.indexOf(child);
    if (i >= 0) this.childNodes.splice(i, 1);
    child.parentNode = null;
    return child;
  };
  Element.prototype.click = function () {
    if (!this.dispatchEvent({ type: 'click' })) return;
    var href = this.getAttribute('href');
    if (this.tagName === 'A' && href !== null) {
      if (/^javascript:/i.test(href)) { (0, eval)(decodeURIComponent(href.slice(11))); return; }
      navigate(href, 'link');
    }
  };
  Object.defineProperty(Element.prototype, 'id', {
    get: function () { return this.attributes.id || ''; }, set: function (v) { this.attributes.id = String(v); }
  });
  Object.defineProperty(Element.prototype, 'href', {
    get: function () { var h = this.getAttribute('href'); return h === null ? '' : native.resolve(h); },
    set: function (v) { this.attributes.href = String(v); }
  });
  Object.defineProperty(Element.prototype, 'innerText', {
    get: function () { return this.textContent; }, set: function (v) { this.textContent = String(v); }
  });
  Object.defineProperty(Element.prototype, 'src', {
    get: function () { var s = this.getAttribute('src'); return s === null ? '' : native.resolve(s); },
    set: function (v) {
      this.attributes.src = String(v);
      if (this.tagName === 'IFRAME' && attached(this)) navigate(v, 'frame');
    }
  });
  function attached(node) {
    for (; node; node = node.parentNode) if (node === documentElement) return true;
    return false;
  }
  function loadFrames(node) {
    if (node.tagName === 'IFRAME' && node.getAttribute('src') !== null) navigate(node.getAttribute('src'), 'frame');
    node.childNodes.forEach(loadFrames);
  }

  var documentElement = new Element('html');
  var head = documentElement.appendChild(new Element('head'));
  var body = documentElement.appendChild(new Element('body', {}, page.bodyText));
  // The page's own elements are there before its scripts run; their frames loaded with the page.
  var pageElements = (page.elements || []).map(function (e) {
    var el = new Element(e.tag, e.attributes, e.text);
    el.parentNode = body;
    body.childNodes.push(el);
    return el;
  });

  function matches(el, selector) {
    selector = String(selector).trim();
    if (selector.charAt(0) === '#') return el.id === selector.slice(1);
    if (selector.charAt(0) === '.') return (' ' + (el.attributes['class'] || '') + ' ').indexOf(' ' + selector.slice(1) + ' ') >= 0;
    return el.tagName === selector.toUpperCase();
  }
  function all() {
    var out = [];
    (function walk(n) { n.childNodes.forEach(function (c) { out.push(c); walk(c); }); })(documentElement);
    return out;
  }

  var document = Object.create(EventTarget.prototype);
  document.nodeType = 9;
  document.documentElement = documentElement;
  document.head = head;
  document.body = body;
  document.title = page.title;
  document.referrer = page.referrer || '';
  document.readyState = 'loading';
  document.characterSet = 'UTF-8';
  document.getElementById = function (id) {
    var found = all().filter(function (e) { return e.id === String(id); });
    return found.length ? found[0] : null;
  };
  document.getElementsByTagName = function (tag) {
    tag = String(tag).toUpperCase();
    return all().filter(function (e) { return tag === '*' || e.tagName === tag; });
  };
  document.getElementsByClassName = function (c) { return all().filter(function (e) { return matches(e, '.' + c); }); };
  document.querySelectorAll = function (s) { return all().filter(function (e) { return matches(e, s); }); };
  document.querySelector = function (s) { return document.querySelectorAll(s)[0] || null; };
  document.createElement = function (tag) { return new Element(tag); };
  document.createTextNode = function (t) { var n = new Element('#text', {}, t); n.nodeType = 3; return n; };
  Object.defineProperty(document, 'URL', { get: function () { return page.href; } });
  Object.defineProperty(document, 'location', { get: function () { return location; }, set: function (v) { navigate(v, 'other'); } });
  Object.defineProperty(document, 'cookie', { get: function () { return native.cookie(); }, set: function () {} });

  // ---- the window ----
  // The global object's prototype cannot change: it takes the event methods itself.
  ['addEventListener', 'removeEventListener', 'dispatchEvent'].forEach(function (k) { global[k] = EventTarget.prototype[k]; });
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
