// The game's work per frame on a slow phone (node web/slow_phone_frames.mjs SAVE_DIR STATE_FILE
// [SECONDS] [SLOWDOWN]): the page in the phone viewport opens a save the desktop build made
// (SAVE_DIR, its last state line in STATE_FILE; scripts/test-web's recipe), starts Level1,
// walks to the HR station and hires every worker the gold pays for (steering by drags is rough:
// the count hired is printed), then, with the CPU slowed
// SLOWDOWN times (default 6) through the DevTools protocol, carries parts from a parts machine to
// the packing machine for SECONDS (default 15) while timing each frame callback (the runtime's
// step and the draw calls). Prints the median and 95th percentile.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { phone, launchBrowser, servePage, openGame, reloadGame, nativeSave, putSave,
         waitForLevel, tapButton, walkTo } from './browser.mjs';

const [saveDir, stateFile, secondsArg, slowdownArg] = process.argv.slice(2);
if (!saveDir || !stateFile) {
  console.error('usage: node web/slow_phone_frames.mjs SAVE_DIR STATE_FILE [SECONDS] [SLOWDOWN]');
  process.exit(2);
}
process.env.IF_NATIVE_SAVE = saveDir;
process.env.IF_NATIVE_STATE = stateFile;
const seconds = Number(secondsArg || 15);
const slowdown = Number(slowdownArg || 6);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

function stats(xs) {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { median: at(0.5), p90: at(0.9), p95: at(0.95), max: s[s.length - 1], frames: s.length,
           over12: s.filter((x) => x > 12).length };
}

const server = await servePage(path.join(root, 'build', 'web'));
const browser = await launchBrowser();
try {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const frame = window.requestAnimationFrame.bind(window);
    window.frameWork = [];
    window.requestAnimationFrame = (callback) => frame((t) => {
      const start = performance.now();
      callback(t);
      frameWork.push(performance.now() - start);
    });
  });
  const page = await openGame(context, server.url);
  await putSave(page, nativeSave().files);
  await reloadGame(page);
  const level = await waitForLevel(page);
  await tapButton(page, 'StartButton');
  await page.waitForFunction(() => idleFactory.state().gameState === 'GamePlaying');

  // Hire while the gold pays (the HR page shows while the player stands in its zone).
  // The zone lies behind the desk (on the far side from the floor): round the desk's left end.
  const hr = level.stations.find((s) => s.name === 'HR').position;
  const shown = (state) => state.stations.some((s) => s.name === 'HR' && s.shown);
  const round = [[-3, 0, hr[2] + 2.5], [hr[0] - 2.5, 0, hr[2] + 2.5], [hr[0] - 2.5, 0, hr[2] - 1.5]];
  const near = (target, options) => walkTo(page, target, { near: 1.0, ...options }).catch(() => {});
  for (const waypoint of round) await near(waypoint);
  await near(hr, { done: shown });
  for (let i = 0; i < 10; ++i) {
    await page.waitForTimeout(400);
    const state = await page.evaluate(() => idleFactory.state());
    const hire = state.buttons.find((b) => b.name === 'Hire');
    if (!hire || !hire.interactable) break;
    await tapButton(page, 'Hire');
  }
  const workers = (await page.evaluate(() => idleFactory.state())).workers?.length ?? 0;
  for (const waypoint of round.reverse()) await near(waypoint);

  const machines = level.producers;
  const parts = machines.find((p) => p.type === 'Part').outputArea;
  const packing = machines.find((p) => p.type === 'Package').inputArea;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.evaluate(() => { frameWork.length = 0; });
  const end = Date.now() + seconds * 1000;
  // The slowed page answers drags late, so a walk may stop short or overshoot: near enough is
  // enough, the loop goes on either way (what is measured is the frames while walking; the
  // workers hired and the goods carried are printed with the figures).
  const towards = (target) => near(target);
  while (Date.now() < end) {
    await towards(parts);
    await page.waitForTimeout(800);  // goods join the stack
    await towards(packing);
    await page.waitForTimeout(800);
  }
  const work = stats(await page.evaluate(() => frameWork));
  const carrying = (await page.evaluate(() => idleFactory.state())).player.carrying.length;
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  console.log(`CPU ${slowdown}x slower, Level1, ${workers} workers hired, carrying (${carrying} now), ` +
              `${work.frames} frames in ${seconds} s`);
  console.log(`game work per frame: median ${work.median.toFixed(2)} ms, p90 ${work.p90.toFixed(2)} ms, ` +
              `p95 ${work.p95.toFixed(2)} ms, max ${work.max.toFixed(2)} ms, ${work.over12} frames over 12 ms`);
} finally {
  await browser.close();
  server.stop();
}
