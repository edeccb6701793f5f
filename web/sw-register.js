// Registers the page's service worker (sw.js), which keeps the game's files for starts without
// a network. A build downloaded during an earlier visit waits until no page of the old build is
// open; a page that starts while one waits lets it take over and loads again at once, so the new
// build runs from the next visit on even when the tab is only reloaded. Browsers offer service
// workers only to https pages and to 127.0.0.1 / localhost; elsewhere the game simply plays online.
'use strict';

(function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  const startedUnderOldBuild = navigator.serviceWorker.controller !== null;
  // Only a take-over this page asked for reloads it: the first visit's worker takes over a page
  // of its own build, and another tab's request must not reload a game in progress here.
  let askedForNewBuild = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!askedForNewBuild) return;
    askedForNewBuild = false;
    window.location.reload();
  });
  const register = () => {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
      if (registration.waiting && startedUnderOldBuild) {
        askedForNewBuild = true;
        registration.waiting.postMessage('activate-waiting-build');
      }
    }).catch((error) => {
      // Offline, the running copy goes on serving; only a page without one has lost something.
      if (navigator.serviceWorker.controller) console.info('no check for a new build: ' + error.message);
      else console.warn('no offline copy of the game: ' + error.message);
    });
  };
  // After the page's own files, so that the worker's downloads do not slow the first start.
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
})();
