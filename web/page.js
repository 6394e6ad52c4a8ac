// Starts the game's page: once the loading bar is painted, loads the navigation library and
// idle-factory.js side by side, mounts the data folder on IndexedDB, and shows the loading bar
// until the first frame. Every file is
// asked for as NAME?v=BUILD (the build's hash in index.html), so the service worker (sw.js)
// answers each start from one build only. window.idleFactory is the page's hook for checks:
//   ready       true once the first frame is drawn
//   firstFrameMs  milliseconds from navigation to the first drawn frame
//   error       the first error line, or null
//   build       the build's hash
//   state()     the state line of the current frame (the same JSON as headless runs)
//   flushed()   a promise kept once the data folder is written to IndexedDB
//   saveNow()   saves (when a save is loaded) and mirrors it; what leaving the page does
//   contextRestores()  how often the renderer was rebuilt on a restored WebGL context
//   audioStates()  the states of the game's audio contexts (sound starts on the first touch)
//   vibrations  the number of vibrations the game asked for
const DATA_FOLDER = '/data';
const BUILD = document.querySelector('meta[name="idle-factory-build"]').content;
const versioned = (name) => name + '?v=' + BUILD;
// The runtimes' file locator: a name beside the asking script, versioned.
const locate = (name, folder) => versioned((folder || '') + name);
const loading = document.getElementById('loading');
const status = document.getElementById('status');
const fill = document.getElementById('fill');

const hook = {
  ready: false,
  firstFrameMs: null,
  error: null,
  build: BUILD,
  syncs: 0,
  state() {
    if (!hook.ready) return null;
    return JSON.parse(Module.UTF8ToString(Module._idle_factory_state()));
  },
  // Mirrors the data folder to IndexedDB. The file system allows one sync at a time: calls
  // made meanwhile are folded into one more run after it.
  syncData() {
    if (sync.running) { sync.again = true; return; }
    sync.running = true;
    FS.syncfs(false, (err) => {
      sync.running = false;
      if (err) hook.fail('saving to the browser storage failed: ' + err);
      if (sync.again) { sync.again = false; hook.syncData(); return; }
      hook.syncs += 1;
      for (const resolve of sync.waiters.splice(0)) resolve();
    });
  },
  flushed() {
    if (!sync.running) return Promise.resolve();
    return new Promise((resolve) => sync.waiters.push(resolve));
  },
  saveNow() {
    if (hook.ready) Module._idle_factory_save_now();
    return hook.flushed();
  },
  contextRestores() {
    return hook.ready ? Module._idle_factory_context_restores() : 0;
  },
  frameDrawn() {
    hook.ready = true;
    hook.firstFrameMs = performance.now();
    loading.remove();
    keepScreenAwake();
    registerServiceWorker();
  },
  fail(line) {
    if (hook.error === null) hook.error = String(line);
    status.textContent = String(line);
    console.error(line);
  },
};
const sync = { running: false, again: false, waiters: [] };
window.idleFactory = hook;

// The bar: a quarter for the navigation library, the rest for the game's download (which the
// runtime reports through setStatus as "... (done/total)").
const progress = { navigation: 0, game: 0 };
function showProgress() {
  fill.style.width = Math.max(4, Math.round(100 * (0.25 * progress.navigation + 0.75 * progress.game))) + '%';
}

// Sound: browsers hold Web Audio back until the player touches the page. Every audio context
// the game makes (its OpenAL runs on one) is resumed on the first touch, click or key.
const audioContexts = [];
const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
if (NativeAudioContext) {
  const RecordedAudioContext = function (...args) {
    const context = new NativeAudioContext(...args);
    audioContexts.push(context);
    return context;
  };
  RecordedAudioContext.prototype = NativeAudioContext.prototype;
  window.AudioContext = RecordedAudioContext;
  window.webkitAudioContext = RecordedAudioContext;
}
const resumeAudio = () => {
  for (const context of audioContexts) if (context.state === 'suspended') context.resume();
};
for (const type of ['touchend', 'pointerup', 'click', 'keydown'])
  document.addEventListener(type, resumeAudio, { capture: true, passive: true });
// The states of the game's audio contexts ("suspended" until the first touch, then "running").
hook.audioStates = () => audioContexts.map((context) => context.state);

// Leaving the page (closing the tab, reloading, the browser killing it after pagehide) saves
// as quitting does; IndexedDB finishes a write begun before the page goes.
addEventListener('pagehide', () => hook.saveNow());
addEventListener('beforeunload', () => { hook.saveNow(); });
// No pinch zoom on browsers that ignore the viewport's user-scalable (Safari's gestures).
for (const name of ['gesturestart', 'gesturechange', 'dblclick'])
  addEventListener(name, (e) => e.preventDefault(), { passive: false });

// The screen stays on while the game shows (where the browser has a wake lock); the browser
// drops the lock when the page hides, so it is asked for again on showing.
let wakeLock = null;
async function keepScreenAwake() {
  if (!('wakeLock' in navigator) || document.visibilityState !== 'visible' || wakeLock) return;
  try {
    wakeLock = await navigator.wakeLock.request('screen');
    wakeLock.addEventListener('release', () => { wakeLock = null; });
  } catch { /* refused (no user gesture yet, power saving): the next showing asks again */ }
}
document.addEventListener('visibilitychange', () => {
  if (hook.ready && document.visibilityState === 'visible') keepScreenAwake();
});
addEventListener('pointerdown', () => { if (hook.ready) keepScreenAwake(); });

// After the first frame, so the worker's downloads never slow the start.
function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  // The worker's address carries the build too: a page of a new build registers a new worker
  // at once, which takes over and drops the old build's cache.
  navigator.serviceWorker.register(versioned('sw.js'))
    .catch((e) => console.warn('no offline copy: ' + e));
}

// The loading bar is painted before any script of the game is fetched or run (on a slow phone
// running them first keeps the page blank); a page opened out of sight starts all the same.
await Promise.race([
  new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))),
  new Promise((resolve) => setTimeout(resolve, 100)),
]);

const navigationReady = Promise.all([import('@recast-navigation/core'), import('@recast-navigation/wasm')])
  .then(async ([navigationCore, navigationWasm]) => {
    await navigationCore.init(() => navigationWasm.default({ locateFile: locate }));
    globalThis.idleFactoryNavigation = { core: navigationCore };
    progress.navigation = 1;
    showProgress();
  });
navigationReady.catch(() => {});  // reported when main waits for it (preRun)

window.Module = {
  canvas: document.getElementById('canvas'),
  locateFile: locate,
  preRun: [() => {
    // main waits for the navigation library, loading beside the game's own files.
    Module.addRunDependency('navigation');
    navigationReady.then(() => Module.removeRunDependency('navigation'),
                         (e) => hook.fail('the navigation library did not load: ' + e));
    // The saves live on IndexedDB: read them in before main runs.
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    Module.addRunDependency('data-folder');
    FS.syncfs(true, (err) => {
      if (err) hook.fail('reading the browser storage failed: ' + err);
      Module.removeRunDependency('data-folder');
    });
  }],
  setStatus: (text) => {
    const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (counts && Number(counts[2]) > 0) progress.game = Math.min(1, Number(counts[1]) / Number(counts[2]));
    showProgress();
  },
  print: (line) => console.log(line),
  printErr: (line) => {
    console.error(line);
    if (line.startsWith('idle-factory: ')) hook.fail(line);
  },
  onAbort: (what) => hook.fail('aborted: ' + what),
};

const game = document.createElement('script');
game.src = versioned('idle-factory.js');
game.onerror = () => hook.fail('idle-factory.js did not load');
document.body.appendChild(game);
