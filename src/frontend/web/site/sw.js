// Keeps the site in the browser's cache so that a second visit plays offline. The build writes
// its own version into the cache's name and lists the site's files; a new build's worker fills a
// new cache, then waits while a page runs the old version (a page never mixes the files of two)
// until the page asks it to take over or every page of the old one has closed, and then throws
// the old caches away. Music is not in the list: each track joins the cache the first time it is
// played.
"use strict";

const CACHE_PREFIX = "stepfall-";
const CACHE = CACHE_PREFIX + "@BUILD_VERSION@";
const SITE_FILES = ["@SITE_FILES@"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE_FILES)));
});

// The page's "load it" control.
self.addEventListener("message", (event) => {
  if (event.data === "takeOver") {
    self.skipWaiting();
  }
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function cachedOrFetched(request) {
  const cache = await caches.open(CACHE);
  // The page's address carries the options (?level=3), which do not change the page itself.
  const cached = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
  if (cached) {
    return cached;
  }
  const response = await fetch(request);
  if (response.ok && response.type === "basic") {
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(cachedOrFetched(request));
});
