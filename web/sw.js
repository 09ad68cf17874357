// The page's service worker: it keeps every file of the page in a cache named after their
// contents, so that the page, once loaded, starts again with no network. The build writes the
// version and the list of files in (offline.py). A new version installs beside the old one and
// takes over at once; the page already open keeps what it has loaded, the next load is the new
// version's, and the old caches are deleted.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const cacheName = `scitanie-cisel-${version}`;

self.addEventListener('install', (event) => {
  // Each file checked with the server (no-cache), so that a new version never keeps an old
  // file, yet one the page has just loaded is not sent again.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('scitanie-cisel-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's files from the cache (whatever query their address has), anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
