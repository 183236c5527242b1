// Offline play: every file of the page is kept on the first visit and served from here after,
// so the game starts with the network gone. A new build (a new list) replaces the old files.
"use strict";
importScripts("files.js");  // self.SORA_FILES and self.SORA_VERSION, written by scripts/web

const CACHE = "soramina4-" + self.SORA_VERSION;

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(self.SORA_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("soramina4-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
