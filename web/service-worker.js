// Keeps the page and its module for use offline. The build writes its
// version and the files into this copy (make_page.py): a new build is a new
// worker with a cache of its own, and the old cache goes once it is active.
//
// Every request goes to the server first, so a page that is served is always
// the newest; the cache answers only when the server cannot be reached. The
// page names its style, scripts and module with its version (vexo.js?v=...),
// so the cache can only ever give a page the files of its own build: a new
// page whose module cannot be fetched gets no answer, not an old module.
const kVersion = '@VERSION@';
const kCache = `vexo-${kVersion}`;
const kFiles = [/* @FILES@ */];

self.addEventListener('install', (event) => {
  // Past any HTTP cache, so that the files kept are this build's.
  const requests = kFiles.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== kCache) await caches.delete(name);
    }
    // The page that installed the worker is kept offline from now on.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(async (error) => {
    // The page whatever its query (?text=...); every other file exactly.
    const kept = await caches.match(request, { cacheName: kCache, ignoreSearch: request.mode === 'navigate' });
    if (kept === undefined) throw error;
    return kept;
  }));
});
