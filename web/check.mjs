// Browser checks of the web build (node --test web/check.mjs): Chromium in a phone's touch
// viewport plays build/web/. IF_WEB_PAGE overrides the page folder; IF_DESKTOP_FIRST_FRAME names
// the desktop build's picture of the first frame at 780x1688 (scripts/test-web makes it).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { phone, startChecks, stopChecks, openGame, reloadGame, drag, nativeSave, putSave,
         waitForLevel, tapButton, walkTo, differingPixels } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageFolder = process.env.IF_WEB_PAGE || path.join(root, 'build', 'web');
let server;
let browser;

before(async () => ({ server, browser } = await startChecks(pageFolder, 'index.html')));
after(() => stopChecks({ server, browser }));

const distance2d = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

test('the page draws Level1 and reports the same state line fields as headless runs', async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + '?scene=Level1');
  const state = await page.evaluate(() => idleFactory.state());
  assert.ok(state.frame >= 1);
  for (const field of ['time', 'gold', 'player', 'producers', 'money'])
    assert.ok(field in state, `state line lacks ${field}`);
  assert.equal(state.player.position.length, 3);
  // The drawing buffer follows the device pixel ratio.
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [780, 1688]);
  await context.close();
});

test('the canvas keeps inside a notched phone\'s safe area and the page neither zooms, scrolls nor selects', async (t) => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + '?scene=Level1');
  const cdp = await context.newCDPSession(page);
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  } catch (e) {
    t.skip(`this Chromium cannot emulate safe-area insets: ${e.message}`);
    await context.close();
    return;
  }
  // The drawing buffer follows the smaller box on the next frame.
  await page.waitForFunction(() => Module.canvas.height === 2 * (844 - 47 - 34), null, { timeout: 5000 });
  const look = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    const body = getComputedStyle(document.body);
    const canvas = getComputedStyle(Module.canvas);
    return { top: box.top, bottom: box.bottom, touchAction: [body.touchAction, canvas.touchAction],
             overscroll: body.overscrollBehaviorY, select: [body.userSelect, canvas.userSelect],
             viewport: document.querySelector('meta[name="viewport"]').content };
  });
  await cdp.detach();
  await context.close();
  assert.equal(look.top, 47);
  assert.equal(look.bottom, 844 - 34);
  assert.deepEqual(look.touchAction, ['none', 'none'], 'the browser may pan or zoom on a touch');
  assert.equal(look.overscroll, 'none', 'a pull down refreshes the page');
  assert.deepEqual(look.select, ['none', 'none'], 'a long press selects');
  assert.match(look.viewport, /user-scalable=no/);
  assert.match(look.viewport, /viewport-fit=cover/);
});

// The start-up flow as a player opens it, and as a tester does with ?dev=1.
async function openPrepared(context, query) {
  const page = await openGame(context, server.url + query);
  await page.waitForFunction(() => idleFactory.state().gameState === 'GamePrepare', null,
                             { timeout: 30000 });
  return page;
}
const TEST_TOOLS = ['WinButton', 'LoseButton', 'AddCoinButton', 'ReduceCoinButton', 'DebugButton'];

test('a player\'s page shows no test tool, a tester\'s has them, and sound starts on the first touch', async () => {
  const context = await browser.newContext(phone);
  const page = await openPrepared(context, '');
  const state = await page.evaluate(() => idleFactory.state());
  const names = state.buttons.map((b) => b.name);
  assert.deepEqual(names.filter((n) => TEST_TOOLS.includes(n)), [], `test tools: ${names}`);
  assert.ok(names.includes('StartButton'), `no start button: ${names}`);
  assert.deepEqual(state.toggles.map((t) => [t.name, t.isOn]), [['Sound', true], ['Music', true]]);
  assert.deepEqual(state.music, { name: 'music', muted: false });
  assert.ok(Array.isArray(state.sounds));
  assert.ok((await page.evaluate(() => idleFactory.audioStates())).length > 0, 'no audio context');

  // The first touch: the start button, pressed where the state line puts it.
  const start = state.buttons.find((b) => b.name === 'StartButton');
  const [x, y, w, h] = start.rect;
  const css = { x: (x + w / 2) / 2, y: 844 - (y + h / 2) / 2 };
  await page.touchscreen.tap(css.x, css.y);
  await page.waitForFunction(() => idleFactory.state().gameState === 'GamePlaying', null,
                             { timeout: 10000 });
  await page.waitForFunction(() => idleFactory.audioStates().every((s) => s === 'running'), null,
                             { timeout: 10000 });
  await context.close();

  const tester = await browser.newContext(phone);
  const dev = await openPrepared(tester, '?dev=1');
  const devNames = (await dev.evaluate(() => idleFactory.state())).buttons.map((b) => b.name);
  assert.ok(devNames.includes('DebugButton'), `no debug button with ?dev=1: ${devNames}`);
  await tester.close();
});

test('a scene parameter that is not a shipped scene\'s name is refused with one line', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url + '?scene=' + encodeURIComponent('../data/SaveData_1'));
  await page.waitForFunction(() => window.idleFactory && idleFactory.error, null, { timeout: 30000 });
  const state = await page.evaluate(() => ({ error: idleFactory.error, ready: idleFactory.ready }));
  assert.match(state.error, /^idle-factory: \?scene=: expected the name of a shipped scene/);
  assert.equal(state.ready, false);
  await context.close();
});

test('a one-finger drag up walks the player forward and a drag right walks it right', async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + '?scene=Level1');
  const position = async () => (await page.evaluate(() => idleFactory.state())).player.position;

  const start = await position();
  await drag(page, { x: 195, y: 600 }, { x: 195, y: 520 }, 600);
  const afterUp = await position();
  assert.ok(afterUp[2] - start[2] > 1.0, `forward (+z) expected: ${start} -> ${afterUp}`);
  assert.ok(Math.abs(afterUp[0] - start[0]) < 0.5 * (afterUp[2] - start[2]),
            `mostly forward: ${start} -> ${afterUp}`);

  await drag(page, { x: 195, y: 600 }, { x: 275, y: 600 }, 600);
  const afterRight = await position();
  assert.ok(afterRight[0] - afterUp[0] > 1.0, `right (+x) expected: ${afterUp} -> ${afterRight}`);
  assert.ok(Math.abs(afterRight[2] - afterUp[2]) < 0.5 * (afterRight[0] - afterUp[0]),
            `mostly right: ${afterUp} -> ${afterRight}`);
  // Released: the player stops.
  const rest = await position();
  await page.waitForTimeout(300);
  assert.ok(distance2d(rest, await position()) < 0.05, 'the player walks on after the finger lifted');
  await context.close();
});

// Helpers the reload check runs inside the page (installed before the page's own scripts).
function installPageHelpers() {
  window.checkHelpers = {
    // The files of the data folder, name -> base64.
    readDataFolder() {
      const files = {};
      for (const name of FS.readdir('/data')) {
        const file = '/data/' + name;
        if (!FS.isFile(FS.stat(file).mode)) continue;
        let text = '';
        for (const byte of FS.readFile(file)) text += String.fromCharCode(byte);
        files[name] = btoa(text);
      }
      return files;
    },
    // Hides the page as a phone does when the player leaves the browser: the game pauses and
    // saves, the page mirrors the folder. Resolves once it is written to IndexedDB.
    async hidePage() {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      await idleFactory.flushed();
    },
  };
}

test('a save sealed by the desktop build opens in the page, and a reload after a save keeps level and gold', async (t) => {
  const nativeFolder = process.env.IF_NATIVE_SAVE;
  if (!nativeFolder) {
    t.skip('IF_NATIVE_SAVE is not set (scripts/test-web sets it)');
    return;
  }
  const nativeState = JSON.parse(fs.readFileSync(process.env.IF_NATIVE_STATE, 'utf8')
                                   .trim().split('\n').pop());
  assert.ok(nativeState.gold > 0, 'the desktop run earned no gold to carry over');
  const native = {};
  for (const name of fs.readdirSync(nativeFolder))
    if (name.startsWith('SaveData')) native[name] = fs.readFileSync(path.join(nativeFolder, name)).toString('base64');
  assert.ok(Object.keys(native).length > 0, 'the desktop run saved nothing');

  const context = await browser.newContext(phone);
  await context.addInitScript(installPageHelpers);
  const page = await openGame(context, server.url);
  // Put the desktop's save on the page's storage; this page then stops mirroring, so its own
  // save on leaving cannot replace it.
  await page.evaluate(async (files) => {
    for (const [name, data] of Object.entries(files))
      FS.writeFile('/data/' + name, Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
    idleFactory.syncData = () => {};
  }, native);

  await reloadGame(page);
  // The start-up flow opens the saved level a few frames in.
  await page.waitForFunction(() => idleFactory.state().gold !== undefined, null, { timeout: 30000 });
  const opened = await page.evaluate(() => idleFactory.state());
  assert.equal(opened.gold, nativeState.gold, 'the desktop save did not open with its gold');
  assert.deepEqual(opened.level, nativeState.level);

  const saved = await page.evaluate(async () => {
    await checkHelpers.hidePage();
    return { files: checkHelpers.readDataFolder(), syncs: idleFactory.syncs };
  });
  assert.ok(saved.syncs > 0, 'the save was never mirrored to IndexedDB');
  for (const name of Object.keys(native))
    assert.notEqual(saved.files[name], native[name], `${name} was not saved again by the page`);

  await reloadGame(page);
  await page.waitForFunction(() => idleFactory.state().gold !== undefined, null, { timeout: 30000 });
  const reloaded = await page.evaluate(() => ({ files: checkHelpers.readDataFolder(),
                                                state: idleFactory.state() }));
  // Leaving the page saved once more (sealed anew, so other bytes): what it holds is checked
  // through the gold and the level it opens with.
  for (const name of Object.keys(native))
    assert.ok(reloaded.files[name], `${name} did not survive the reload`);
  assert.equal(reloaded.state.gold, nativeState.gold);
  assert.deepEqual(reloaded.state.level, nativeState.level);
  await context.close();
});

test('the first frame looks like the desktop build\'s first frame', async (t) => {
  const desktop = process.env.IF_DESKTOP_FIRST_FRAME;
  if (!desktop) {
    t.skip('IF_DESKTOP_FIRST_FRAME is not set (scripts/test-web sets it)');
    return;
  }
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + '?scene=Level1&frames=1');
  await page.waitForFunction(() => idleFactory.state().frame === 1);
  const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'if-web-')), 'first.png');
  await page.locator('#canvas').screenshot({ path: shot });
  await context.close();
  const differing = differingPixels(shot, desktop, '2%');
  const total = 780 * 1688;
  t.diagnostic(`${differing} of ${total} pixels differ from the desktop picture`);
  assert.ok(differing / total < 0.01,
            `${differing} of ${total} pixels differ from the desktop picture (${shot})`);
});

// Waits until the level put back shows `pad` paid into (it is put back a few frames after the
// level opens).
async function paidFor(page, pad) {
  try {
    await page.waitForFunction(({ name, rest }) => {
      const area = idleFactory.state().unlockAreas.find((a) => a.name === name);
      return area && (area.done || area.rest < rest);
    }, pad, { timeout: 5000 });
  } catch {
    const area = (await page.evaluate(() => idleFactory.state())).unlockAreas.find((a) => a.name === pad.name);
    assert.fail(`${pad.name} came back unpaid: ${JSON.stringify(area)}`);
  }
}

test('a purchase is saved at once, and a plain reload after play keeps gold and purchases', async (t) => {
  const saved = nativeSave();
  if (!saved) {
    t.skip('IF_NATIVE_SAVE is not set (scripts/test-web sets it)');
    return;
  }
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url);
  await putSave(page, saved.files);
  await reloadGame(page);
  const opened = await waitForLevel(page);
  assert.equal(opened.gold, saved.state.gold);
  await tapButton(page, 'StartButton');
  await page.waitForFunction(() => idleFactory.state().gameState === 'GamePlaying', null, { timeout: 10000 });

  // Pay into the cheapest unlock pad until the gold stops falling.
  const pad = opened.unlockAreas.filter((a) => !a.done).sort((a, b) => a.rest - b.rest)[0];
  // The pad's machine stands where the pad was once it is paid: the walk ends when paying starts.
  await walkTo(page, pad.position, { done: (state) => state.gold < opened.gold });
  let gold = opened.gold;
  for (let still = 0; still < 3;) {
    await page.waitForTimeout(300);
    const now = (await page.evaluate(() => idleFactory.state())).gold;
    still = now < gold ? 0 : still + 1;
    gold = Math.min(gold, now);
  }
  const afterPurchase = await page.evaluate(async () => {
    await idleFactory.flushed();
    return idleFactory.state();
  });
  assert.ok(afterPurchase.gold < opened.gold, `nothing was paid on ${pad.name}`);

  // Without the page being hidden or left, the storage already holds the purchase: a second
  // tab opens with the gold that is left.
  const second = await openGame(context, server.url);
  assert.equal((await waitForLevel(second)).gold, afterPurchase.gold,
               'the purchase was not saved to the browser storage');
  await paidFor(second, pad);
  await second.close();

  // A reload (no hiding first) comes back with the gold and the purchase of the moment it was
  // left.
  const before = (await page.evaluate(() => idleFactory.state())).gold;
  await reloadGame(page);
  assert.equal((await waitForLevel(page)).gold, before, 'the reload lost gold');
  await paidFor(page, pad);
  await context.close();
});

test('a lost WebGL context is restored with every GPU object and the game runs on', async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + '?scene=Level1');
  await page.waitForTimeout(500);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'if-web-context-'));
  const before = path.join(folder, 'before.png');
  await page.locator('#canvas').screenshot({ path: before });

  const lostAt = await page.evaluate(() => {
    window.contextLoss = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    contextLoss.loseContext();
    return idleFactory.state().frame;
  });
  await page.waitForTimeout(300);
  const whileLost = await page.evaluate(() => ({ frame: idleFactory.state().frame, error: idleFactory.error }));
  assert.equal(whileLost.error, null);
  assert.ok(whileLost.frame > lostAt, 'the game stopped while the context was lost');

  await page.evaluate(() => contextLoss.restoreContext());
  await page.waitForFunction(() => idleFactory.contextRestores() === 1, null, { timeout: 10000 });
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => idleFactory.error), null);
  const after = path.join(folder, 'after.png');
  await page.locator('#canvas').screenshot({ path: after });
  await context.close();
  const differing = differingPixels(before, after, '5%');
  assert.ok(differing / (780 * 1688) < 0.05,
            `${differing} pixels differ from the picture before the loss (${folder})`);
});
