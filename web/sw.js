// Service worker of the game's page: keeps every file of one build in a cache named after that
// build, so that after the first visit the game starts without a network. A new build brings a
// new copy of this file (its build id differs): the browser installs it beside the running one,
// it fills its own cache, and once it takes over it deletes the caches of older builds. Until
// then the page keeps being served from its own build's cache, so no page ever mixes files of
// two builds. The build script fills in the two tokens below.
'use strict';

const BUILD_ID = '@BUILD_ID@';
const SITE_FILES = @SITE_FILES@;
const CACHE_PREFIX = 'cashlane-';
const CACHE_NAME = CACHE_PREFIX + BUILD_ID;

const scope = new URL(self.registration.scope);
const siteUrls = new Set(SITE_FILES.map((file) => new URL(file, scope).href));
const indexUrl = new URL('index.html', scope).href;

self.addEventListener('install', (event) => {
  // 'no-cache' asks the server to confirm every file: a file of an older build left in the
  // HTTP cache never gets into this build's copy, and an unchanged one is not sent twice.
  const requests = SITE_FILES.map((file) => new Request(new URL(file, scope), { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE_NAME).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The page asks for this at its start when a newer build is waiting (see sw-register.js).
self.addEventListener('message', (event) => {
  if (event.data === 'activate-waiting-build') self.skipWaiting();
});

// The site's own files come from this build's cache; anything else (the reachability probe,
// other addresses) goes to the network as if there were no service worker.
function siteUrlOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (url.href === scope.href) return indexUrl;
  return siteUrls.has(url.href) ? url.href : null;
}

self.addEventListener('fetch', (event) => {
  const siteUrl = siteUrlOf(event.request);
  if (!siteUrl) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE_NAME);
    const cached = await cache.match(siteUrl);
    return cached || fetch(event.request);
  })());
});
