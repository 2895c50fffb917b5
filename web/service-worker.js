// Keeps the game's files, so that after one visit it starts with no network. Each build
// names its files and its version here; a new version keeps its own files and drops the
// old ones. Nothing is downloaded twice: the page has already put the game's code and
// files in (web/page/page.js), and the rest comes from the browser's cache, where the first
// visit left it (the host sends the hashed files as never changing and the others as to
// be checked, web/serve.py).
"use strict";

const VERSION = "@VERSION@";
const CACHE = "derrick-" + VERSION;
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) =>
        Promise.all(FILES.map((f) => cache.match(f).then((hit) => hit || cache.add(f))))
      )
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((k) => k.startsWith("derrick-") && k !== CACHE).map((k) => caches.delete(k))
        )
      )
      .then(() => self.clients.claim())
  );
});

// The game's own files come from the cache (the page itself for any address of its
// folder); anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  const file = request.mode === "navigate" || name === "" || name === "index.html" ? "./" : name;
  if (!FILES.includes(file)) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(file).then((hit) => hit || fetch(request))
    )
  );
});
