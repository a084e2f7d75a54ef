// Starts the game in the page: checks what it needs, shows the download's
// progress, passes the page's query (?seed=N&ads=house|fail|off) as the command
// line, and keeps a few timings for anyone measuring (window.morvaneStats:
// milliseconds since the page opened to its first frame, and the frame count).
(function () {
  "use strict";
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const stats = (window.morvaneStats = { started: performance.now(), ready: null, failed: null, frames: 0 });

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

  // Only the options that make sense in a page; the profile is the browser's.
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const name of ["seed", "ads"]) {
    const v = query.get(name);
    if (v !== null) args.push("--" + name, v);
  }

  const canvas = document.getElementById("canvas");
  window.Module = {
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
