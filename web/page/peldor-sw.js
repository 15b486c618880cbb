// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker, over HTTP: keeps the page's files, so that the page opens and runs
// without a network once it has been opened (in the field, from a phone's home screen). The
// network comes first while there is one, so that a new build shows at once; the kept copy
// answers when it fails.
"use strict";

const cacheName = "peldor-page";
const files = ["./", "index.html", "peldor-page.css", "xterm.css", "peldor-packed.js", "peldor-unpack.js",
  "peldor-page.js", "peldor-workbench-page.js", "peldor-icon.svg", "peldor-icon-192.png", "peldor-icon-512.png",
  "peldor.webmanifest"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  // One copy a file: a link's query string (the workbench's inputs) is not part of its name.
  const key = url.origin + url.pathname;
  e.respondWith((async () => {
    const cache = await caches.open(cacheName);
    try {
      const response = await fetch(e.request);
      if (response.ok) await cache.put(key, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(key);
      if (kept) return kept;
      throw error;
    }
  })());
});
