// The service worker: the first visit keeps this build's files in a cache named after the build,
// so the page loads and plays with no network. A new build has a new name (the build writes it
// below); once it is installed, the caches of older builds are deleted.
const BUILD = '@ZANTROVELL_BUILD@';
const FILES = [@ZANTROVELL_FILES@];
const CACHE = `zantrovell-${BUILD}`;

self.addEventListener('install', (event) => {
  // Revalidated with the server, so a file the browser cached over HTTP is never stale here.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('zantrovell-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's files from the cache, the page's address whatever its query (?seed=N); anything
// else from the network.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((cached) => cached || fetch(request)));
});
