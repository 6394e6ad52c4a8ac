// Starts the game's page: loads the navigation library, mounts the data folder on IndexedDB,
// then runs idle-factory.js. window.idleFactory is the page's hook for checks:
//   ready      true once the first frame is drawn
//   error      the first error line, or null
//   state()    the state line of the current frame (the same JSON as headless runs)
//   flushed()  a promise kept once the data folder is written to IndexedDB
//   audioStates()  the states of the game's audio contexts (sound starts on the first touch)
//   vibrations the number of vibrations the game asked for
import * as navigationCore from '@recast-navigation/core';
import navigationWasm from '@recast-navigation/wasm';

const DATA_FOLDER = '/data';
const status = document.getElementById('status');

const hook = {
  ready: false,
  error: null,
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
  frameDrawn() {
    hook.ready = true;
    status.remove();
  },
  fail(line) {
    if (hook.error === null) hook.error = String(line);
    status.textContent = String(line);
    console.error(line);
  },
};
const sync = { running: false, again: false, waiters: [] };
window.idleFactory = hook;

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

try {
  await navigationCore.init(navigationWasm);
  globalThis.idleFactoryNavigation = { core: navigationCore };
} catch (e) {
  hook.fail('the navigation library did not load: ' + e);
}

window.Module = {
  canvas: document.getElementById('canvas'),
  preRun: [() => {
    // The saves live on IndexedDB: read them in before main runs.
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    Module.addRunDependency('data-folder');
    FS.syncfs(true, (err) => {
      if (err) hook.fail('reading the browser storage failed: ' + err);
      Module.removeRunDependency('data-folder');
    });
  }],
  print: (line) => console.log(line),
  printErr: (line) => {
    console.error(line);
    if (line.startsWith('idle-factory: ')) hook.fail(line);
  },
  onAbort: (what) => hook.fail('aborted: ' + what),
};

if (hook.error === null) {
  const game = document.createElement('script');
  game.src = 'idle-factory.js';
  game.onerror = () => hook.fail('idle-factory.js did not load');
  document.body.appendChild(game);
}
