// Keeps one build of the game in the browser's cache, so that a second visit
// downloads nothing and a visit without network plays. A new build is
// fetched whole into a cache of its own and takes over only when no page of
// the old one is open; a page never mixes the files of two builds.
'use strict';
const version = /*@version@*/null;
const site = /*@site@*/null;
const cacheName = `pellory-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Asked again of the server, which answers 304 for what the page has
    // just downloaded into the browser's cache, so that nothing comes twice.
    await cache.addAll(site.map((name) => new Request(name, { cache: 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('pellory-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = './';
  if (name === null || !site.includes(name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(name);
    return kept || fetch(request);
  })());
});
