// The page's service worker: it keeps every file of the page in a cache named after their
// contents, so that the page, once loaded, starts again with no network. The build writes the
// version and the list of files in (offline.py). A new version installs beside the old one and
// takes over at once; the page already open keeps what it has loaded, the next load is the new
// version's, and the old caches are deleted. Caches are per origin, and a server may hold several
// copies of the site (a folder for each class, an old and a new version side by side): each
// copy's caches are named after its worker's scope, and it deletes only its own.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
// A space never occurs in a URL, so no copy's prefix is the start of another copy's.
const ownPrefix = `scitanie-cisel ${self.registration.scope} `;
const cacheName = ownPrefix + version;

self.addEventListener('install', (event) => {
  // Each file checked with the server (no-cache), so that a new version never keeps an old
  // file, yet one the page has just loaded is not sent again.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(ownPrefix) && name !== cacheName)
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
