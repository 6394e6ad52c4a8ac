// Start time of built pages on a phone's network and CPU (node web/start_time.mjs [RUNS]
// FOLDER...; default: 3 runs of build/web): each start is a fresh browser context with the CPU
// slowed 4x and the network at 9 Mbit/s down, 40 ms latency (DevTools protocol), after a first
// look at the site's manifest has started the tab's process for it, from
// navigation to the first paint and to the first drawn frame (the page hook's `ready`, watched
// on every animation frame, so pages without `firstFrameMs` are timed the same way), and the
// bytes the server sent. Prints the median of the runs for each folder.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { phone, launchBrowser, servePage } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const runs = args.length && /^\d+$/.test(args[0]) ? Number(args.shift()) : 3;
const folders = args.length ? args : [path.join(here, '..', 'build', 'web')];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function start(browser, server) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const watch = () => {
      if (window.idleFactory && idleFactory.ready) window.firstFrameSeen = performance.now();
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  const page = await context.newPage();
  await page.goto(server.url + 'manifest.webmanifest');  // the tab's process for the site
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
  server.answers.length = 0;
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.firstFrameSeen || (window.idleFactory && idleFactory.error),
                             null, { timeout: 120000, polling: 100 });
  const times = await page.evaluate(() => ({
    error: window.idleFactory.error,
    firstFrame: window.firstFrameSeen,
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
  }));
  await context.close();
  if (times.error) throw new Error(times.error);
  return { ...times, bytes: server.answers.reduce((sum, a) => sum + a.bytes, 0) };
}

const browser = await launchBrowser();
try {
  for (const folder of folders) {
    const server = await servePage(folder);
    const starts = [];
    for (let i = 0; i < runs; ++i) starts.push(await start(browser, server));
    server.stop();
    console.log(`${folder}: ${runs} starts, median first paint ${median(starts.map((s) => s.paint)).toFixed(0)} ms, ` +
                `first frame ${median(starts.map((s) => s.firstFrame)).toFixed(0)} ms ` +
                `(each: ${starts.map((s) => s.firstFrame.toFixed(0)).join(', ')}), ` +
                `${median(starts.map((s) => s.bytes))} bytes sent before the first frame`);
  }
} finally {
  await browser.close();
}
