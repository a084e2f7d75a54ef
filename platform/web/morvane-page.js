// Starts the game in the page: checks what it needs, shows the download's
// progress, passes the page's query (?seed=N&ads=house|fail|off) as the command
// line, lets one tab of the profile play at a time, and keeps a few timings for
// anyone measuring (window.morvaneStats: milliseconds since the page opened to
// its first frame, the frame count, and the tab's part: "waiting" for another
// tab, "playing", or "given" to another tab).
(function () {
  "use strict";
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const stats = (window.morvaneStats = {
    started: performance.now(), ready: null, failed: null, frames: 0, tab: "playing",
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
        if (!stats.ready) show("Loading…");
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

  const canvas = document.getElementById("canvas");
  window.Module = {
    morvaneHeld: holdProfile(),
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // emscripten reports the data download as "Downloading data... (done/total)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1])) / Number(m[2]) + "%";
      else if (text === "" || text === "Running...") fill.style.width = "100%";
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
  script.src = "morvane.js";
  script.onerror = () => fail("Morvane could not be loaded. Please check the connection and reload.");
  document.body.appendChild(script);
})();
