// The page's service worker: keeps one build's files in a cache named after the build's hash, so
// the game starts without a network and two builds never mix. web/finish_page.py writes the
// hash and the file list in place of the two markers below.
//  - Install fetches every file of this build (as NAME?v=HASH, the names the page asks for).
//  - The page itself (a navigation) comes from the network when it answers within a few
//    seconds, else from the newest cache: a new build is taken on the next start, and a start
//    without a network plays the cached one.
//  - A file asked for with ?v=HASH is answered from that build's cache only, then the network;
//    the network answer for another build's name is never cached here.
//  - Activation drops the caches of other builds.
const BUILD = '@BUILD@';
const FILES = /* @FILES@ */ [];
const CACHE = 'idle-factory-' + BUILD;
const NAVIGATION_TIMEOUT_MS = 3000;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // no-cache: revalidated against the server, so the browser's HTTP cache answers for files
    // the page has just loaded (no second download of the build).
    await cache.addAll(FILES.map((name) => new Request(name + '?v=' + BUILD, { cache: 'no-cache' })));
    await cache.put(new Request('./'), await cache.match('index.html?v=' + BUILD));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('idle-factory-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timed out')), ms);
    promise.then((v) => { clearTimeout(timer); resolve(v); },
                 (e) => { clearTimeout(timer); reject(e); });
  });
}

async function navigation(request) {
  try {
    const answer = await withTimeout(fetch(request), NAVIGATION_TIMEOUT_MS);
    if (answer.ok) return answer;
  } catch { /* offline or too slow: the cached build */ }
  const cache = await caches.open(CACHE);
  return (await cache.match('./')) || Response.error();
}

async function buildFile(request, build) {
  const name = 'idle-factory-' + build;
  // Opening a cache makes it: another build's is only read when it is there.
  if (build === BUILD || await caches.has(name)) {
    const cached = await (await caches.open(name)).match(request);
    if (cached) return cached;
  }
  const answer = await fetch(request);
  if (answer.ok && build === BUILD) await (await caches.open(CACHE)).put(request, answer.clone());
  return answer;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(navigation(request));
    return;
  }
  const build = url.searchParams.get('v');
  if (build) {
    event.respondWith(buildFile(request, build));
    return;
  }
  // Unversioned asks (the manifest's icons, say): this build's copy, else the network.
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(request, { ignoreSearch: true })) || fetch(request);
  })());
});
