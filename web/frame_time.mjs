// Frame time of the page in headless Chromium (node web/frame_time.mjs [SECONDS]): Level1 in the
// phone viewport, the frame period (between animation frames) and the game's own work per frame
// (the frame callback: the runtime's step and the draw calls), after two seconds of warm-up.
// IF_PAGE_DIR names another built page to measure (default build/web), so an older build kept
// aside can be measured in the same sitting as the new one. IF_PAGE_QUERY adds address
// parameters (IF_PAGE_QUERY=scale=0.5 draws the world at half the canvas's size).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { phone, launchBrowser, servePage, openGame } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const seconds = Number(process.argv[2] || 10);
const server = await servePage(process.env.IF_PAGE_DIR || path.join(root, 'build', 'web'));
const browser = await launchBrowser();
try {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const frame = window.requestAnimationFrame.bind(window);
    window.frameTimes = { period: [], work: [] };
    let last = 0;
    window.requestAnimationFrame = (callback) => frame((t) => {
      if (last) frameTimes.period.push(t - last);
      last = t;
      const start = performance.now();
      callback(t);
      frameTimes.work.push(performance.now() - start);
    });
  });
  const extra = process.env.IF_PAGE_QUERY ? '&' + process.env.IF_PAGE_QUERY : '';
  const page = await openGame(context, server.url + '?scene=Level1' + extra);
  await page.waitForTimeout(2000);
  await page.evaluate(() => { frameTimes.period.length = 0; frameTimes.work.length = 0; });
  await page.waitForTimeout(seconds * 1000);
  const times = await page.evaluate(() => frameTimes);
  const stats = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
    const mean = s.reduce((a, b) => a + b, 0) / s.length;
    return `mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms`;
  };
  console.log(`frames: ${times.period.length} in ${seconds} s (${(times.period.length / seconds).toFixed(1)} fps)`);
  console.log(`frame period: ${stats(times.period)}`);
  console.log(`game work per frame: ${stats(times.work)}`);
} finally {
  await browser.close();
  server.stop();
}
