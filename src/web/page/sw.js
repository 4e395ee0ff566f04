// Keeps every file of this build so that later visits work with no network.
// The build writes its version and file list below; a new build is a new
// cache, and the old one goes once the new one is complete. The page
// registers this once it has every file, so they come from the browser's own
// cache: a file named by its version (?v=) never changes and is taken as
// kept there; the page and its manifest and icons are checked with the server.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "sparkle-house-" + VERSION;

const keep = (cache, file) =>
  fetch(new Request(file, { cache: file.includes("?v=") ? "force-cache" : "no-cache" })).then((r) => {
    if (!r.ok) throw new Error(file + ": " + r.status);
    return cache.put(file, r);
  });

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => Promise.all(FILES.map((f) => keep(c, f))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("sparkle-house-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// This build's files from the cache (the page's own query, such as
// ?start=2, does not make another page); anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (c) => {
    const kept = await c.match(event.request, { ignoreSearch: event.request.mode === "navigate" });
    return kept || fetch(event.request);
  }));
});
