// The page's service worker: keeps the page, the script, the wasm and the data in a cache
// on the first load and serves them from there, so the game starts without a network. The
// build stamps VERSION with a hash of those files: a new build is a new cache, installed
// beside the old one and replacing it once ready.
'use strict';
const VERSION = '@STACKADE_VERSION@';
const CACHE = `stackade-${VERSION}`;
const FILES = ['./', 'index.html', 'page.js', 'stackade.js', 'stackade.wasm', 'stackade.data',
  'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache: the files of this build, not what it kept of the last.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('stackade-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address may carry ?seed= or ?set=: it is still the one page.
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (hit) return hit;
    return fetch(request);
  })());
});
