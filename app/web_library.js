// Page calls of the web platform layer (app/web_platform.cpp), linked with --js-library.
mergeInto(LibraryManager.library, {
  // Asks the page to mirror the data folder to IndexedDB (web/page.js folds calls together).
  if_web_sync_data: function () {
    if (globalThis.idleFactory && idleFactory.syncData) idleFactory.syncData();
  },
  // Tells the page the first frame is drawn.
  if_web_frame_drawn: function () {
    if (globalThis.idleFactory && idleFactory.frameDrawn) idleFactory.frameDrawn();
  },
  // The value of a query parameter of the page's address into out (size bytes), "" if none.
  if_web_query: function (name, out, size) {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    stringToUTF8(value, out, size);
  },
  // A restored WebGL context has lost its extensions: the GL layer enables them again.
  if_web_enable_gl_extensions__deps: ['$GL'],
  if_web_enable_gl_extensions: function () {
    if (!GL.currentContext) return;
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
  },
  // A short vibration, where the browser has one (phones); nothing elsewhere.
  if_web_vibrate: function (ms) {
    if (navigator.vibrate) navigator.vibrate(ms);
    if (globalThis.idleFactory) idleFactory.vibrations = (idleFactory.vibrations || 0) + 1;
  },
  // The canvas's top-left corner in the page's CSS pixels.
  if_web_canvas_origin: function (left, top) {
    const box = Module.canvas.getBoundingClientRect();
    HEAPF64[left >> 3] = box.left;
    HEAPF64[top >> 3] = box.top;
  },
});
