// The program's side of the page (put before the program's own script by emcc's --pre-js): the
// folders and environment the program starts with, the persistent folder on IndexedDB (read in
// before main, written back after every committed write, one copy at a time), the device-motion
// reading for the gyroscope, the sound's start at the first gesture and its pause while the page
// is away, and the analytics lines echoed to the console with ?events=console.
// The page's own script (web/shell.js) shows what Module.cashlaneFiles.storage says.

var cashlaneFiles = Module.cashlaneFiles = {
  root: '/persistent',
  storage: 'persistent',   // or 'unavailable': the game plays on, nothing is kept
  reason: '',
  syncing: false,
  dirty: false,
  waiters: [],
  touched: {},             // files changed since the last copy that ended with nothing left to copy
  eventsToConsole: false,
  eventsPrinted: 0,

  // Storage that stops working while the game runs (quota, cleared, refused) is given up once.
  giveUp: function (reason) {
    if (this.storage === 'unavailable') return;
    this.storage = 'unavailable';
    this.reason = String(reason);
    if (Module.cashlaneStorageLost) Module.cashlaneStorageLost(this.reason);
  },

  changed: function (path) {
    if (this.eventsToConsole && /events\.jsonl$/.test(path)) this.echoEvents(path);
    if (this.storage !== 'persistent') return;
    // The copy takes a file whose time differs from the stored one's; two writes within one
    // millisecond would have the same time, and the second would never be copied. Every commit
    // moves the time of the file (and of its log) on.
    var files = this;
    var stamp = files.stamp = Math.max(Date.now(), (files.stamp || 0) + 1);
    [path, path + '-wal'].forEach(function (p) {
      try {
        FS.utime(p, stamp, stamp);
        files.touched[p] = true;
      } catch (e) {}
    });
    this.dirty = true;
    if (!this.syncing) this.sync();
  },

  sync: function () {
    var files = this;
    files.dirty = false;
    files.syncing = true;
    try {
      FS.syncfs(false, function (err) { files.synced(err); });
    } catch (e) {
      files.synced(e);
    }
  },

  synced: function (err) {
    this.syncing = false;
    if (err) this.giveUp('the browser refused to store the files (' + (err.message || err.errno || err) + ')');
    if (this.dirty && this.storage === 'persistent') return this.sync();
    this.dirty = false;
    if (!err) {
      this.touched = {};
      // The program drops what a closing page would have kept (app/page_save_web.cpp).
      if (Module.calledRun && Module._cashlane_files_synced) Module._cashlane_files_synced();
    }
    var waiters = this.waiters;
    this.waiters = [];
    waiters.forEach(function (resolve) { resolve(); });
  },

  // The page is going away: the changed files go into the browser's storage in one transaction
  // started before the handler returns (a copy through FS.syncfs would begin too late).
  saveNow: function () {
    if (this.storage !== 'persistent') return;
    var db = IDBFS.dbs[this.root];
    var paths = Object.keys(this.touched);
    if (!db || !paths.length) return;
    try {
      var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (!err) IDBFS.storeRemoteEntry(store, path, entry, function () {});
        });
      });
    } catch (e) {
      console.error('storage: the last changes may not be kept (' + e + ')');
    }
  },

  // Resolves once every committed write so far is in the browser's storage.
  whenSynced: function () {
    var files = this;
    return new Promise(function (resolve) {
      if (!files.syncing && !files.dirty) resolve();
      else files.waiters.push(resolve);
    });
  },

  echoEvents: function (path) {
    try {
      var text = FS.readFile(path, { encoding: 'utf8' });
      if (text.length < this.eventsPrinted) this.eventsPrinted = 0;
      var fresh = text.slice(this.eventsPrinted);
      var end = fresh.lastIndexOf('\n') + 1;
      fresh.slice(0, end).split('\n').forEach(function (line) { if (line) console.log('event: ' + line); });
      this.eventsPrinted += end;
    } catch (e) {
      console.error('events: ' + path + ' cannot be read: ' + e);
    }
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var files = cashlaneFiles;
  ENV.XDG_DATA_HOME = files.root + '/data';
  ENV.XDG_CONFIG_HOME = files.root + '/config';
  ENV.CASHLANE_FONT_DIR = '/fonts';
  // The page's settings, given to the program as --settings (web/shell.js): the reachability
  // probe asks the page's own origin, the one address that answers a page without CORS headers.
  FS.mkdir('/page');
  FS.writeFile('/page/settings.json', JSON.stringify({ echoServer: location.origin + '/' }));
  FS.mkdir(files.root);

  function ready(reason) {
    if (reason) {
      files.storage = 'unavailable';
      files.reason = reason;
      try { FS.unmount(files.root); } catch (e) {}
    }
    try { FS.mkdir(files.root + '/data'); } catch (e) {}
    removeRunDependency('cashlane-storage');
  }

  addRunDependency('cashlane-storage');
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
    FS.mount(IDBFS, {}, files.root);
  } catch (e) {
    return ready(String(e.message || e));
  }
  // Some browsers in private mode never answer: the game does not wait for them for long.
  var settled = false;
  var timer = setTimeout(function () {
    if (!settled) { settled = true; ready('the browser\'s storage did not answer'); }
  }, 8000);
  try {
    FS.syncfs(true, function (err) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      ready(err ? 'the browser\'s storage cannot be read (' + (err.message || err.errno || err) + ')' : '');
    });
  } catch (e) {
    settled = true;
    clearTimeout(timer);
    ready(String(e.message || e));
  }
});

// A page that goes out of sight or away (another tab, the home screen, a reload) writes what the
// game still holds back and starts copying it to the browser's storage at once.
function cashlanePageHidden() {
  if (document.visibilityState === 'visible' && arguments[0] !== 'pagehide') return;
  if (Module.calledRun && Module._cashlane_page_hidden) Module._cashlane_page_hidden();
  cashlaneFiles.saveNow();
}
document.addEventListener('visibilitychange', function () { cashlanePageHidden(); });
window.addEventListener('pagehide', function () { cashlanePageHidden('pagehide'); });

// The rotation rate for the gyroscope, in radians per second about the device's x, y and z axes,
// with the time it came (the program takes a reading that stopped coming as none).
// Browsers that ask for permission (iOS) are asked at the first tap (web/shell.js calls this).
Module.cashlaneListenToMotion = function () {
  window.addEventListener('devicemotion', function (e) {
    var r = e.rotationRate;
    if (!r || r.alpha === null || r.alpha === undefined) return;
    var k = Math.PI / 180;
    Module.cashlaneMotion = [(r.beta || 0) * k, (r.gamma || 0) * k, (r.alpha || 0) * k];
    Module.cashlaneMotionAt = performance.now();
  });
};

// Sound. A browser starts the audio context only in a gesture of the player's, and on a phone a
// touch counts when the finger lifts, not when it lands (the resume that SDL tries once, at the
// first touchstart, is refused there): every tap, click or key resumes it until it runs. While
// the page is hidden or without focus the context is suspended, as the desktop window is muted
// when it goes away, and it runs again once the page is back.
var cashlaneSound = Module.cashlaneSound = {
  focused: true,  // as the game's window starts; only a blur says otherwise
  away: function () { return document.visibilityState !== 'visible' || !this.focused; },
  update: function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state === 'closed') return;
    if (this.away()) {
      if (context.state === 'running') context.suspend();
    } else if (context.state !== 'running') {
      context.resume().catch(function () {});
    }
  },
};
['touchend', 'pointerup', 'mousedown', 'click', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () { cashlaneSound.update(); }, true);
});
document.addEventListener('visibilitychange', function () { cashlaneSound.update(); });
window.addEventListener('blur', function () { cashlaneSound.focused = false; cashlaneSound.update(); });
window.addEventListener('focus', function () { cashlaneSound.focused = true; cashlaneSound.update(); });
