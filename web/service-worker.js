// Keeps the game's files, so that after one visit it starts with no network. Each build
// names its files and its version here; a new version fetches them anew and drops the old.
"use strict";

const VERSION = "@VERSION@";
const CACHE = "derrick-" + VERSION;
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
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
  const file = request.mode === "navigate" || name === "" ? "index.html" : name;
  if (!FILES.includes(file)) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(file).then((hit) => hit || fetch(request))
    )
  );
});
