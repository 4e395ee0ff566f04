// The page around the game: storage, the first touch, the back gesture,
// messages when something is wrong, and the test interface (window.sparkle).
//
//   index.html                     play
//   index.html?start=N             open catalogue scene N
//   index.html?scenario=FILE       play that scenario file (fetched from this site)
//              [&seed=N] [&speed=real]
"use strict";

(() => {
  const query = new URLSearchParams(location.search);
  const scenario = query.get("scenario");
  const canvas = document.getElementById("canvas");
  const note = document.getElementById("note");
  const storeDir = "/data";            // the player's settings, kept in the browser's storage
  const scenarioDir = "/scenario-data"; // a scenario's: empty at its start, never kept

  // --- Messages on the page --------------------------------------------------
  function show(title, detail, action) {
    note.hidden = false;
    note.innerHTML = "";
    const box = document.createElement("div");
    box.className = "box";
    box.append(title);
    if (detail) {
      const d = document.createElement("div");
      d.className = "detail";
      d.textContent = detail;
      box.append(d);
    }
    if (action) {
      const b = document.createElement("button");
      b.textContent = action.label;
      b.onclick = action.run;
      box.append(b);
    }
    note.append(box);
  }
  const reload = { label: "Try again", run: () => location.reload() };
  function verdict(v) {
    if (scenario && !document.body.dataset.verdict) document.body.dataset.verdict = v;
  }
  function broken(detail) {
    console.error("sparkle-house: " + detail);
    show("Sparkle House cannot start here.", detail, reload);
    verdict("failed");
  }

  // --- The browser must draw with WebGL ---------------------------------------
  const probe = document.createElement("canvas");
  if (!(probe.getContext("webgl2") || probe.getContext("webgl"))) {
    broken("This browser cannot draw the game: WebGL is switched off or missing. " +
           "Try another browser, or switch on hardware acceleration in this one's settings.");
    return;
  }

  // --- Works offline once visited ---------------------------------------------
  if ("serviceWorker" in navigator && !scenario) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline copy unavailable: " + e));
  }

  // --- Files a scenario needs, fetched before the game starts -----------------
  // The runner reads `include` lines relative to the including file, so each
  // file keeps its path from the site in the game's file system.
  async function fetchScenario(url, depth = 0) {
    const response = await fetch(url).catch(() => null);
    if (!response || !response.ok) return;  // the runner names what it cannot read
    const text = await response.text();
    const path = decodeURIComponent(new URL(url).pathname);
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
    FS.writeFile(path, text);
    if (depth >= 8) return;  // the runner stops deeper nesting with its own line
    for (const line of text.split("\n")) {
      const m = /^\s*include\s+(?:"([^"]*)"|(\S+))/.exec(line);
      if (m) await fetchScenario(new URL(m[1] ?? m[2], url).href, depth + 1);
    }
  }

  // --- Stored settings --------------------------------------------------------
  let storage = true;
  let syncing = false, again = false;
  function persist() {
    if (!storage) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        storage = false;
        console.warn("stored settings: the browser's storage refused them (" + err + "); they last this visit only");
      } else if (again) {
        again = false;
        persist();
      }
    });
  }
  function mountStore(done) {
    FS.mkdir(storeDir);
    if (typeof indexedDB === "undefined") {
      storage = false;
      console.warn("stored settings: this browser keeps no storage here; they last this visit only");
      return done();
    }
    FS.mount(IDBFS, {}, storeDir);
    FS.syncfs(true, (err) => {
      if (err) {
        storage = false;
        console.warn("stored settings: the browser's storage is refused (" + err + "); they last this visit only");
      }
      done();
    });
  }

  // --- The first touch: full screen, landscape -------------------------------
  // (A mouse is a grown-up at a computer: the window stays as it is.)
  function firstTouch(e) {
    if (scenario || e.pointerType !== "touch") return;
    removeEventListener("pointerdown", firstTouch, true);
    const root = document.documentElement;
    const full = root.requestFullscreen ? root.requestFullscreen({ navigationUI: "hide" }) : null;
    Promise.resolve(full)
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
      .catch(() => {});  // not every browser allows it; the game plays either way
  }
  addEventListener("pointerdown", firstTouch, true);

  // No page gestures on the game: scrolling, pinching, double-tap zoom, the
  // long-press menu, selection, dragging pictures.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick"])
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  for (const type of ["contextmenu", "selectstart", "dragstart"])
    addEventListener(type, (e) => e.preventDefault());

  // --- The back gesture is the game's back key -------------------------------
  // A history entry of our own: going back pops it, the game hears its back
  // key, and the entry is put back, so back never leaves the game.
  if (!scenario) {
    history.replaceState({ sparkle: "base" }, "");
    history.pushState({ sparkle: "game" }, "");
    addEventListener("popstate", () => {
      history.pushState({ sparkle: "game" }, "");
      if (Module.calledRun) Module._sparkle_back();
    });
  }

  // --- The game ---------------------------------------------------------------
  const args = ["--data-dir", scenario ? scenarioDir : storeDir];
  if (query.get("start")) args.push("--start", query.get("start"));
  if (query.get("seed")) args.push("--seed", query.get("seed"));
  if (query.get("speed") === "real") args.push("--real-speed");

  const Module = (window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [
      () => {
        Module.addRunDependency("sparkle-setup");
        const ready = () => Module.removeRunDependency("sparkle-setup");
        if (!scenario) return mountStore(ready);
        FS.mkdir(scenarioDir);
        const url = new URL(scenario, location.href).href;
        fetchScenario(url).then(() => {
          args.push("--scenario", decodeURIComponent(new URL(url).pathname));
          ready();
        }, (e) => broken("the scenario " + scenario + " could not be fetched: " + e));
      },
    ],
    onAbort: (what) => broken("the game stopped: " + what),
    locateFile: (path) => path,
    // Called by the game.
    sparklePresented: () => { note.hidden = true; },
    sparklePersist: persist,
    sparkleVerdict: verdict,
    sparkleStopped: (how, text) => {
      if (how === "quit") {
        show("See you soon!", "", { label: "Play again", run: () => location.reload() });
      } else {
        broken(text);
      }
    },
  });

  // Files that fail to load: game.js itself, or game.data and game.wasm,
  // which its loader fetches and reports by throwing; a fetch that fails
  // outright names its file.
  const fetchFile = window.fetch.bind(window);
  window.fetch = (input, init) => fetchFile(input, init).catch((e) => {
    throw new Error((input && input.url ? input.url : String(input)) + ": " + e.message);
  });
  addEventListener("error", (e) => {
    if (e.target && e.target.src) return broken("a file of the game could not be loaded: " + e.target.src);
    if (e.message && /NetworkError|game\.(data|wasm|js)/.test(e.message))
      broken("a file of the game could not be loaded: " + e.message);
  }, true);
  addEventListener("unhandledrejection", (e) => {
    const why = String(e.reason && e.reason.message ? e.reason.message : e.reason);
    if (/fetch|wasm|NetworkError/i.test(why)) broken("a file of the game could not be loaded: " + why);
  });

  // --- The test interface -----------------------------------------------------
  const call = (name, arg) => JSON.parse(Module.ccall(name, "string", ["string"], [arg]));
  window.sparkle = {
    // The page point (CSS pixels) of a runner target: "@Name", "x,y", ...
    where(target) {
      const p = call("sparkle_where", target);
      if (p.error) throw new Error(p.error);
      const r = canvas.getBoundingClientRect();
      return { x: r.left + p.x, y: r.top + p.y };
    },
    // One runner "expect ..." line evaluated now.
    check: (line) => call("sparkle_check", line),
  };

  const script = document.createElement("script");
  script.src = "game.js";
  document.body.append(script);
})();
