// The page's service worker: keeps one build's files (the set below, written by
// the build) so that the page loads and plays without a network. The game's
// files are named by their content, so the set is one build's and never mixed;
// a new build's worker fetches its whole set before it takes over, then drops
// the sets of older builds. The page itself (index.html) is asked of the
// network first, so a new build is seen at the next load; offline it comes from
// the set.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const SET = "morvane-" + VERSION;

self.addEventListener("install", (e) => {
  e.waitUntil(
    caches
      .open(SET)
      .then((set) => set.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("morvane-") && n !== SET).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    e.respondWith(
      fetch(request).catch(() =>
        caches.open(SET).then((set) => set.match("index.html")).then((r) => r || Response.error())
      )
    );
    return;
  }
  e.respondWith(
    caches.open(SET).then((set) => set.match(request, { ignoreSearch: true })).then((hit) => hit || fetch(request))
  );
});
