// Cashlane's page shell: checks for WebGL2, turns the URL parameters into the program's command
// line, loads the program's files with a progress bar (naming a file that is missing or damaged),
// starts the program on the canvas, asks for the device's motion at the first tap where the
// browser wants that, and offers window.cashlane (status, place, whenSaved, saveBench) to tests
// and benchmarks.
(function () {
  "use strict";
  var site = window.cashlaneSite || { files: [], sizes: {} };
  var fail = window.cashlaneFail;
  var programFiles = ["cashlane.js", "cashlane.wasm", "cashlane.data"];
  var firstFrameMs = null;

  function hasWebGL2() {
    try {
      return !!(window.WebGL2RenderingContext && document.createElement("canvas").getContext("webgl2"));
    } catch (e) {
      return false;
    }
  }

  var noticeTimer = 0;
  function notice(text, seconds) {
    var box = document.getElementById("notice");
    box.textContent = text;
    box.style.display = "block";
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { box.style.display = "none"; }, (seconds || 8) * 1000);
  }

  // ?bot=play&levels=2&seed=3, ?qa, ?fps ... become the command line's options; ?events=console
  // echoes the analytics lines. Unknown parameters are reported and left out.
  function commandLine() {
    var flags = { qa: "--qa", fps: "--fps", "test-course": "--test-course" };
    var values = { bot: "--bot", levels: "--levels", seed: "--seed", frames: "--frames", ads: "--ads" };
    // The page's own settings (written by the program's page runtime): the probe asks this origin.
    var line = { args: ["--settings", "/page/settings.json"], eventsToConsole: false, problems: [] };
    new URLSearchParams(location.search).forEach(function (value, name) {
      if (Object.prototype.hasOwnProperty.call(flags, name)) {
        if (value === "" || value === "1" || value === "true") line.args.push(flags[name]);
        else if (value !== "0" && value !== "false") line.problems.push("?" + name + " takes no value (got \"" + value + "\")");
      } else if (Object.prototype.hasOwnProperty.call(values, name)) {
        if (value === "") line.problems.push("?" + name + " needs a value");
        else line.args.push(values[name], value);
      } else if (name === "events") {
        if (value === "console") line.eventsToConsole = true;
        else line.problems.push("?events takes \"console\" (got \"" + value + "\")");
      } else {
        line.problems.push("unknown parameter ?" + name);
      }
    });
    return line;
  }

  function SiteError(file, what, detail) {
    this.title = "The site file " + file + " is " + what;
    this.text = detail;
  }

  var progress = {};
  function showProgress() {
    var total = 0, got = 0;
    programFiles.forEach(function (name) {
      total += site.sizes[name] || 0;
      got += Math.min(progress[name] || 0, site.sizes[name] || 0);
    });
    document.getElementById("loading-fill").style.width = (total ? (100 * got) / total : 0).toFixed(1) + "%";
  }

  // One of the program's files, whole, checked against the size the build wrote down.
  function load(name) {
    var expected = site.sizes[name];
    function check(bytes) {
      if (expected !== undefined && bytes.byteLength !== expected) {
        throw new SiteError(name, "damaged", "it arrived with " + bytes.byteLength + " bytes instead of " + expected + ". Reload the page.");
      }
      return bytes;
    }
    // Revalidated with the server (or answered by the offline cache): the program's three files
    // must come from the same build.
    return fetch(name, { cache: "no-cache" }).then(function (response) {
      if (!response.ok) {
        throw new SiteError(name, "missing", "the server answered " + response.status + " " + response.statusText + ".");
      }
      if (!response.body || !response.body.getReader) return response.arrayBuffer().then(check);
      var reader = response.body.getReader();
      var chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var whole = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { whole.set(c, at); at += c.length; });
            return check(whole.buffer);
          }
          chunks.push(part.value);
          got += part.value.length;
          progress[name] = got;
          showProgress();
          return pump();
        });
      }
      return pump();
    }, function (e) {
      throw new SiteError(name, "unreachable", "it could not be loaded (" + e.message + "). Check the connection and reload.");
    });
  }

  // Engine log lines arrive on the program's standard error: they go to the console by level; a
  // "cashlane: ..." line is the program refusing to start, and the page says so.
  function printError(text) {
    if (/^\[error\]/.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
    if (/^cashlane: /.test(text)) fail("Cashlane cannot start", text.replace(/^cashlane: /, ""));
  }

  // The device's rotation rate for the parallax camera. Browsers that ask for permission (iOS)
  // are asked at the first tap, click or key (the gestures every browser counts as the player's
  // own); an answer that is not "granted" leaves the camera still. A browser that refuses to ask
  // outside what it counts as a gesture is asked again at the next one (three times at most).
  function listenToMotion(module) {
    if (!window.DeviceMotionEvent) return;
    if (typeof DeviceMotionEvent.requestPermission !== "function") return module.cashlaneListenToMotion();
    var gestures = ["touchend", "click", "keydown"];
    var attempts = 0;
    function arm(on) {
      gestures.forEach(function (type) {
        if (on) document.addEventListener(type, ask, true);
        else document.removeEventListener(type, ask, true);
      });
    }
    function ask() {
      arm(false);
      var answer;
      try {
        answer = Promise.resolve(DeviceMotionEvent.requestPermission());
      } catch (e) {
        answer = Promise.reject(e);
      }
      answer.then(function (state) {
        if (state === "granted") module.cashlaneListenToMotion();
        else console.log("gyroscope: the browser did not allow device motion (" + state + "); the camera stays still");
      }, function (e) {
        var again = ++attempts < 3;
        console.log("gyroscope: device motion not available (" + e + ")" +
          (again ? "; asking again at the next tap" : "; the camera stays still"));
        if (again) arm(true);
      });
    }
    arm(true);
  }

  function start(line, js, wasm, data) {
    if (typeof WebAssembly !== "object" || !WebAssembly.validate(wasm)) {
      throw new SiteError("cashlane.wasm", "damaged", "it is not a WebAssembly program this browser can read. Reload the page.");
    }
    var canvas = document.getElementById("canvas");
    // WebGL contexts can be lost (a GPU reset, too many tabs): the page says so instead of freezing.
    canvas.addEventListener("webglcontextlost", function (e) {
      e.preventDefault();
      fail("The game lost its drawing surface", "The browser took the graphics context away. Reload the page to play on; your progress is kept.");
    });
    var module = window.Module = {
      canvas: canvas,
      arguments: line.args,
      wasmBinary: wasm,
      getPreloadedPackage: function (name, size) {
        if (data.byteLength !== size) {
          fail("The site file cashlane.data is damaged", "it has " + data.byteLength + " bytes where the program expects " + size + ".");
          return null;
        }
        return data;
      },
      print: function (text) { console.log(text); },
      printErr: printError,
      onAbort: function (what) { fail("The game stopped", String(what)); },
      cashlaneFirstFrame: function (ms) {
        firstFrameMs = Math.round(ms);
        document.getElementById("loading").style.display = "none";
      },
      cashlaneStorageLost: function (reason) {
        console.error("storage: " + reason + "; progress from now on is not kept");
        notice("Progress will not be kept: " + reason + ".", 10);
      },
      preRun: [function () { module.cashlaneFiles.eventsToConsole = line.eventsToConsole; }],
      onRuntimeInitialized: function () {
        var files = module.cashlaneFiles;
        if (files.storage !== "persistent") {
          console.error("storage: unavailable (" + files.reason + "); the game plays on, progress is not kept");
          notice("Progress will not be kept: " + files.reason + ".", 10);
        }
        listenToMotion(module);
      },
    };
    window.cashlaneStarted = true;
    var script = document.createElement("script");
    script.textContent = new TextDecoder().decode(js);
    document.body.appendChild(script);
  }

  // For tests and benchmarks: the game's state as a JSON text, and the time a committed save
  // write takes including its copy to the browser's storage.
  window.cashlane = {
    status: function () {
      var m = window.Module;
      var status = m && m.calledRun && m._cashlane_status
        ? JSON.parse(m.UTF8ToString(m._cashlane_status()))
        : { level: 0, state: "loading", coins: 0, meter: 0, fps: 0, frames: 0, frameCpuMsMedian: 0 };
      status.firstFrameMs = firstFrameMs;
      status.storage = m && m.cashlaneFiles ? m.cashlaneFiles.storage : "unavailable";
      status.saving = !!(m && m.cashlaneFiles && (m.cashlaneFiles.syncing || m.cashlaneFiles.dirty));
      // The sound's audio context: "suspended" until the first tap, "running" while it plays.
      var audio = m && m.SDL2 && m.SDL2.audioContext;
      status.audio = audio ? audio.state : "none";
      return JSON.stringify(status);
    },
    // The centre of the shown interface element called `name` (e.g. "VibrationButton") in the
    // page's CSS pixels from the top-left corner, as a JSON text {"x":..,"y":..}; null when it is
    // not on screen.
    place: function (name) {
      var m = window.Module;
      if (!m || !m.calledRun || !m._cashlane_element_center) return null;
      var found = m.ccall("cashlane_element_center", "string", ["string"], [String(name)]);
      if (!found) return null;
      var at = JSON.parse(found), canvas = document.getElementById("canvas");
      return JSON.stringify({
        x: (at.x * canvas.clientWidth) / canvas.width,
        y: ((canvas.height - at.y) * canvas.clientHeight) / canvas.height,
      });
    },
    // Resolves once every committed write so far is in the browser's storage.
    whenSaved: function () {
      var m = window.Module;
      return m && m.cashlaneFiles ? m.cashlaneFiles.whenSynced() : Promise.resolve();
    },
    saveBench: function (n) {
      var m = window.Module;
      if (!m || !m.calledRun) return Promise.reject(new Error("the game has not started"));
      var times = [];
      function one(i) {
        if (i >= n) return Promise.resolve();
        var begin = performance.now();
        if (!m._cashlane_bench_write(i)) return Promise.reject(new Error("the store refused a write"));
        return m.cashlaneFiles.whenSynced().then(function () {
          times.push(performance.now() - begin);
          return one(i + 1);
        });
      }
      return one(0).then(function () {
        m._cashlane_bench_write(-1);
        return m.cashlaneFiles.whenSynced();
      }).then(function () {
        times.sort(function (a, b) { return a - b; });
        return JSON.stringify({
          writes: times.length,
          medianMs: times.length ? times[Math.floor(times.length / 2)] : null,
          maxMs: times.length ? times[times.length - 1] : null,
          storage: m.cashlaneFiles.storage,
        });
      });
    },
  };

  if (!hasWebGL2()) {
    fail("This browser cannot run Cashlane", "The game draws with WebGL2, which this browser does not offer or has turned off. A current Chrome, Firefox, Safari or Edge runs it.");
    return;
  }
  var line = commandLine();
  line.problems.forEach(function (p) { console.error("cashlane: " + p + " (left out)"); });
  if (line.problems.length) notice(line.problems.join("; ") + " (left out)", 10);

  Promise.all(programFiles.map(load)).then(function (parts) {
    start(line, parts[0], parts[1], parts[2]);
  }).catch(function (e) {
    if (e instanceof SiteError) fail(e.title, e.text);
    else fail("Cashlane cannot start", String(e && e.message ? e.message : e));
  });
})();
