// Starts the game in the page: checks what it needs, downloads the game's files
// with a bar that counts all of them, passes the page's query
// (?seed=N&ads=house|fail|off) as the command line, lets one tab of the profile
// play at a time, registers the service worker that keeps the page for offline
// play, offers fullscreen, and keeps a few figures for anyone measuring
// (window.morvaneStats: milliseconds since the page opened to its first frame,
// the frame count, the share of the download in, when each file arrived, and the
// tab's part: "waiting" for another tab, "playing", or "given" to another tab).
(function () {
  "use strict";
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const stats = (window.morvaneStats = {
    started: performance.now(), ready: null, failed: null, frames: 0, tab: "playing", loaded: 0, arrived: {},
  });
  const bar = document.getElementById("bar");
  const here = document.getElementById("here");

  function fail(message) {
    stats.failed = message;
    cover.classList.add("failed");
    cover.classList.remove("gone");
    status.textContent = message;
  }

  function webgl() {
    try {
      const c = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("Morvane needs WebAssembly, which this browser does not offer. Please open it in a current browser.");
    return;
  }
  if (!webgl()) {
    fail("Morvane needs WebGL, which is turned off or unavailable in this browser. Please turn on hardware acceleration or use another browser.");
    return;
  }

  // One tab of the profile plays at a time: the one holding the profile's lock.
  // Another tab says so and offers to play there instead; the tab playing then
  // pauses, stores and lets go (Module._morvane_yield), and the lock passes over.
  // A tab waiting also gets the lock when the playing one is closed.
  function show(text, button) {
    cover.classList.remove("gone");
    status.textContent = text;
    bar.hidden = !!button;
    here.hidden = !button;
    here.onclick = button || null;
  }

  function holdProfile() {
    const LOCK = "morvane-profile";
    const TAKE = "morvane-take-over";
    if (!navigator.locks) return Promise.resolve();  // older browsers: as before, no guard
    const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(LOCK) : null;
    let letGo = null;
    const giveWay = () => {
      if (!letGo) return;
      // Before the game has started there is nothing to store.
      if (stats.frames > 0) Module._morvane_yield();
      Module.morvaneGiven = true;
      stats.tab = "given";
      letGo();
      letGo = null;
      show("Morvane is now open in another tab.", () => {
        sessionStorage.setItem(TAKE, "1");
        location.reload();
      });
    };
    const takeOver = () => {
      if (channel) channel.postMessage("take");
      show("Waiting for the other tab to let go…");
    };
    if (channel) channel.onmessage = (e) => e.data === "take" && giveWay();
    const asked = sessionStorage.getItem(TAKE) === "1";
    sessionStorage.removeItem(TAKE);
    return new Promise((granted) => {
      const hold = () => {
        stats.tab = "playing";
        if (!stats.ready) show(stats.loaded >= 1 ? "Starting\u2026" : "Loading\u2026");
        granted();
        return new Promise((done) => (letGo = done));
      };
      navigator.locks
        .request(LOCK, { ifAvailable: true }, (lock) => {
          if (lock) return hold();
          stats.tab = "waiting";
          show("Morvane is open in another tab.", takeOver);
          if (asked) takeOver();
          navigator.locks.request(LOCK, hold);
          return undefined;
        })
        .catch((e) => {
          console.warn("morvane: the profile's lock is unavailable (" + e + ")");
          granted();
        });
    });
  }

  // Only the options that make sense in a page; the profile is the browser's.
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const name of ["seed", "ads"]) {
    const v = query.get(name);
    if (v !== null) args.push("--" + name, v);
  }

  // The game's files as this build named them (index.html), with their sizes:
  // the bar counts every byte the page waits for, the .wasm included, and
  // reaches its end only when the last one is in. The three load at once.
  const game = window.morvaneGame;
  const total = game.sizes.js + game.sizes.wasm + game.sizes.data;
  const got = { js: 0, wasm: 0, data: 0 };
  const progress = () => {
    const done = got.js + got.wasm + got.data;
    stats.loaded = done / total;
    fill.style.width = (100 * Math.min(done, total)) / total + "%";
    if (done >= total && stats.tab === "playing" && !stats.ready) status.textContent = "Starting\u2026";
  };
  const arrived = (key) => {
    got[key] = game.sizes[key];
    stats.arrived[key] = performance.now();
    progress();
  };
  const lost = (e) => {
    console.warn("morvane: " + e);
    fail("Morvane could not be loaded. Please check the connection and reload.");
  };

  // The .wasm is compiled while it downloads; one branch of the download goes
  // to the compiler, the other is counted for the bar.
  const compiled = fetch(game.wasm).then((response) => {
    if (!response.ok) throw new Error(`${game.wasm}: ${response.status}`);
    const [toCompiler, toCount] = response.body.tee();
    const reader = toCount.getReader();
    const count = (size) =>
      reader.read().then(({ done, value }) => {
        if (done) return arrived("wasm");
        size += value.length;
        got.wasm = Math.min(size, game.sizes.wasm - 1);  // the end only once it is whole
        progress();
        return count(size);
      });
    const stream = new Response(toCompiler, { headers: { "Content-Type": "application/wasm" } });
    return Promise.all([WebAssembly.compileStreaming(stream), count(0)]).then(([module]) => module);
  });
  compiled.catch(lost);

  const canvas = document.getElementById("canvas");
  window.Module = {
    morvaneHeld: holdProfile(),
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    locateFile: (name) => (name === "morvane.wasm" ? game.wasm : name === "morvane.data" ? game.data : name),
    instantiateWasm: (imports, ready) => {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ready(instance, module)))
        .catch(lost);
      return {};
    },
    // emscripten fetches the data file itself and reports it as
    // "Downloading data... (done/total)", in bytes on the wire.
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (text === "Running...") arrived("data");  // every file is in and set up
      else if (m && Number(m[2]) > 0) {
        const share = Number(m[1]) / Number(m[2]);
        if (share >= 1) arrived("data");
        else got.data = Math.floor(share * game.sizes.data);
        progress();
      }
    },
    // After every frame; the first one drawn is the game's first interactive frame.
    morvaneFrame: () => {
      if (stats.frames++ > 0) return;
      stats.ready = performance.now();
      cover.classList.add("gone");
      canvas.focus({ preventScroll: true });
    },
    morvaneFailed: (why) => fail("Morvane could not start: " + why),
    onAbort: (what) => fail("Morvane stopped: " + what),
  };
  const script = document.createElement("script");
  script.src = game.js;
  script.onload = () => arrived("js");
  script.onerror = () => lost(`${game.js} did not load`);
  document.body.appendChild(script);

  // Installed, and offline after the first visit: the worker keeps this build.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("morvane: no offline copy (" + e + ")"));
    });
  }

  // Fullscreen: the corner button or F11, where the browser has it. The canvas
  // follows the window either way, and the game lays itself out anew.
  const full = document.getElementById("full");
  const root = document.documentElement;
  if (root.requestFullscreen && document.fullscreenEnabled) {
    const toggle = () => {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else root.requestFullscreen({ navigationUI: "hide" }).catch((e) => console.warn("morvane: no fullscreen (" + e + ")"));
    };
    full.hidden = false;
    full.addEventListener("click", toggle);
    window.addEventListener("keydown", (e) => {
      if (e.key === "F11") {
        e.preventDefault();
        toggle();
      }
    }, true);
    document.addEventListener("fullscreenchange", () => {
      full.classList.toggle("on", !!document.fullscreenElement);
      full.setAttribute("aria-label", document.fullscreenElement ? "Leave fullscreen" : "Fullscreen");
    });
  }
})();
