// Starts what the browser checks need: the page server on 127.0.0.1 and Chromium (headless,
// from PATH) through playwright-core, with a phone's touch viewport.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createInterface } from 'node:readline';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// The page's phone: 390x844 CSS pixels at a device pixel ratio of 2, by touch.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                       hasTouch: true, isMobile: true };

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next name */ }
  }
  throw new Error('chromium is not on PATH: run scripts/setup-web (Debian package chromium)');
}

export async function launchBrowser() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// Serves a page folder; resolves to { url, answers, stop() } once the server printed its
// address. answers collects what the server sent: { path, status, encoding, bytes } each.
export function servePage(folder) {
  const server = spawn('python3', [path.join(here, 'serve.py'), folder, '0', '--log'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`page server ended (${code})`)));
    const answers = [];
    let url = null;
    createInterface({ input: server.stdout }).on('line', (line) => {
      if (url === null) {
        url = line;
        resolve({ url, answers, stop: () => server.kill() });
        return;
      }
      const [where, status, encoding, bytes] = line.split(' ');
      answers.push({ path: where, status: Number(status), encoding, bytes: Number(bytes) });
    });
  });
}

// What a browser check file runs against: the built page in `folder` (its `required` file must
// be there, or the build was not run) served locally, and one Chromium. Resolves to
// { server, browser }; stopChecks(running) ends both.
export async function startChecks(folder, required) {
  if (!fs.existsSync(path.join(folder, required)))
    throw new Error(`${folder}/${required} is missing: run scripts/build-web`);
  const server = await servePage(folder);
  return { server, browser: await launchBrowser() };
}

export async function stopChecks({ server, browser }) {
  if (browser) await browser.close();
  if (server) server.stop();
}

// Pixels of two pictures further apart than `fuzz` ("2%") in any channel, counted by
// ImageMagick's compare (which exits 1 whenever the pictures differ at all).
export function differingPixels(a, b, fuzz) {
  let out;
  try {
    out = execFileSync('compare', ['-metric', 'AE', '-fuzz', fuzz, a, b, 'null:'],
                       { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    out = String(e.stderr || e.stdout);
  }
  const differing = Number.parseFloat(out);
  if (!Number.isFinite(differing)) throw new Error(`compare said: ${out}`);
  return differing;
}

// Waits for the page's first frame; fails with the page's own error line.
async function waitForGame(page, errors, timeout) {
  await page.waitForFunction(() => window.idleFactory && (idleFactory.ready || idleFactory.error),
                             null, { timeout });
  const error = await page.evaluate(() => idleFactory.error);
  if (error || errors.length) throw new Error(`the page failed: ${error || errors[0]}`);
  return page;
}

// Opens the page in a new tab and waits for its first frame.
export async function openGame(context, url, timeout = 60000) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.idleFactoryErrors = errors;
  await page.goto(url);
  return waitForGame(page, errors, timeout);
}

// Reloads the page as a player would and waits for its first frame again.
export async function reloadGame(page, timeout = 60000) {
  page.idleFactoryErrors.length = 0;
  await page.reload();
  return waitForGame(page, page.idleFactoryErrors, timeout);
}

// A one-finger drag through the browser's own touch events: down at from, a few moves to to,
// held there for holdMs, then up.
export async function drag(page, from, to, holdMs) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 5; ++i) {
    const p = { x: from.x + (to.x - from.x) * i / 5, y: from.y + (to.y - from.y) * i / 5 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The desktop build's save (scripts/test-web makes it): { files: name -> base64, state: the
// run's last state line }, or null when IF_NATIVE_SAVE is not set.
export function nativeSave() {
  const folder = process.env.IF_NATIVE_SAVE;
  if (!folder) return null;
  const state = JSON.parse(fs.readFileSync(process.env.IF_NATIVE_STATE, 'utf8').trim().split('\n').pop());
  const files = {};
  for (const name of fs.readdirSync(folder))
    if (name.startsWith('SaveData')) files[name] = fs.readFileSync(path.join(folder, name)).toString('base64');
  return { files, state };
}

// Puts save files on the page's storage and stops this page from mirroring its own saves, so
// leaving it cannot replace them. The next start of the page opens them.
export async function putSave(page, files) {
  await page.evaluate(async (saved) => {
    for (const [name, data] of Object.entries(saved))
      FS.writeFile('/data/' + name, Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
    idleFactory.syncData = () => {};
  }, files);
}

// Waits until the page's service worker is active; resolves to the names of its caches.
export async function serviceWorkerActive(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== 'activated')
      await new Promise((resolve) => worker.addEventListener('statechange', () => {
        if (worker.state === 'activated') resolve();
      }));
    return caches.keys();
  });
}

// Waits for the start-up flow to open the saved level (its state line then has gold).
export async function waitForLevel(page, timeout = 30000) {
  await page.waitForFunction(() => idleFactory.state().gold !== undefined, null, { timeout });
  return page.evaluate(() => idleFactory.state());
}

// A tap through the browser's touch events at a button's rect from the state line (drawing
// buffer pixels, origin bottom left; the page's buffer is its CSS box at ratio 2).
export async function tapButton(page, name) {
  await page.waitForFunction((n) => idleFactory.state().buttons.some((b) => b.name === n), name,
                             { timeout: 10000 });
  const state = await page.evaluate(() => idleFactory.state());
  const button = state.buttons.find((b) => b.name === name);
  if (!button) throw new Error(`no ${name} on screen`);
  const [x, y, w, h] = button.rect;
  const height = await page.evaluate(() => Module.canvas.height);
  const at = { x: (x + w / 2) / 2, y: (height - (y + h / 2)) / 2, id: 1 };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await page.waitForTimeout(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Walks the player to a floor point by short drags towards it (drag up walks +z, right +x),
// until within `near` metres or until done(state) holds for the state line.
export async function walkTo(page, target, { near = 0.5, done = () => false } = {}) {
  for (let step = 0; step < 30; ++step) {
    const state = await page.evaluate(() => idleFactory.state());
    const { player } = state;
    const dx = target[0] - player.position[0];
    const dz = target[2] - player.position[2];
    const distance = Math.hypot(dx, dz);
    if (distance < near || done(state)) return;
    // The drag itself walks about its 80 ms of moves: short hops hold less and pull less far.
    const hold = Math.max(0, Math.min(400, 700 * distance / Math.max(player.speed, 1) - 120));
    const reach = distance < 2 ? 30 : 60;
    await drag(page, { x: 195, y: 600 },
               { x: 195 + reach * dx / distance, y: 600 - reach * dz / distance }, hold);
  }
  const { player } = await page.evaluate(() => idleFactory.state());
  throw new Error(`the player did not reach ${target}: at ${player.position}`);
}
