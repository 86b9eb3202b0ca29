// Keeps the game's files so a page once loaded starts offline. The network comes first (a new
// build is always taken when it can be had); the kept copy answers when it cannot.
const CACHE = 'skyclash-v1';
const FILES = ['./', 'index.html', 'shell.js', 'style.css', 'manifest.webmanifest',
               'skyclash.js', 'skyclash.wasm', 'skyclash.data', 'icons/skyclash-192.png',
               'icons/skyclash-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(fetch(req).then((res) => {
    if (res.ok) {
      const copy = res.clone();
      caches.open(CACHE).then((c) => c.put(req, copy));
    }
    return res;
  }).catch(() => caches.match(req, {ignoreSearch: true})));
});
