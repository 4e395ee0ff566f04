// The page around the game: its files (the menu's first, the rooms' behind
// it), the picture workers, storage, the first touch, the back gesture,
// messages when something is wrong, and the test interface (window.sparkle).
//
//   index.html                     play
//   index.html?start=N             open catalogue scene N
//   index.html?scenario=FILE       play that scenario file (from this site only)
//              [&seed=N] [&speed=real]
"use strict";

(() => {
  const query = new URLSearchParams(location.search);
  const scenario = query.get("scenario");
  const canvas = document.getElementById("canvas");
  const note = document.getElementById("note");
  const storeDir = "/data";            // the player's settings, kept in the browser's storage
  const scenarioDir = "/scenario-data"; // a scenario's: empty at its start, never kept
  // Every file but the page is asked for by this build's version, so the
  // browser's cache and the offline copy can keep it for good.
  const version = document.currentScript.dataset.version;
  const versioned = (file) => file + "?v=" + version;
  // A request the network dropped is made again, twice at most: one lost
  // request must not stop the visit or leave its pictures to the page.
  const fetchAgain = (url, tries = 3) => fetch(url).catch((e) => {
    if (tries <= 1) throw e;
    return new Promise((again) => setTimeout(again, 1000)).then(() => fetchAgain(url, tries - 1));
  });
  const whole = !!(scenario || query.get("start"));  // every file before the game starts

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
  const play = { label: "Play", run: () => location.replace(location.pathname) };
  // A scenario's end, shown on the page when it failed: its reason too.
  function verdict(v, reason) {
    if (!scenario || document.body.dataset.verdict) return;
    document.body.dataset.verdict = v;
    if (v === "failed") show("The scenario " + scenario + " failed.", reason || "", reload);
  }
  function broken(detail, action = reload) {
    console.error("sparkle-house: " + detail);
    verdict("failed", detail);
    show("Sparkle House cannot start here.", detail, action);
  }

  // --- What the address asks for ----------------------------------------------
  // Only what each parameter means; anything else is refused with its reason.
  // A scenario and its includes come from this site only, into a folder of
  // their own, so they can never stand in for the game's files.
  function refusal() {
    const whole = (name, max) => {
      const v = query.get(name);
      if (v !== null && !(/^(0|[1-9][0-9]*)$/.test(v) && Number(v) <= max))
        return `?${name}=${v}: not a whole number from 0 to ${max}`;
    };
    if (scenario !== null && !ownSite(new URL(scenario, location.href)))
      return `?scenario=${scenario}: scenarios come from this site only`;
    return whole("start", 999) || whole("seed", 4294967295);
  }
  const ownSite = (url) => url.origin === location.origin && /^https?:$/.test(url.protocol);

  const refused = refusal();
  if (refused) {
    broken(refused, play);
    return;
  }

  // --- The browser must draw with WebGL ---------------------------------------
  // The game's context, made here while game.wasm is on its way (a slow phone
  // takes tens of milliseconds over it): SDL asks the canvas for a WebGL
  // context and is given this one. What a 2D game needs: opaque, no depth,
  // stencil or multisampling (SDL asks the same). The extensions emscripten's
  // GL layer switches on are switched on here too, as it does.
  const gl = canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false });
  if (!gl) {
    broken("This browser cannot draw the game: WebGL is switched off or missing. " +
           "Try another browser, or switch on hardware acceleration in this one's settings.");
    return;
  }
  for (const name of gl.getSupportedExtensions() || [])
    if (!/lose_context|debug/.test(name)) gl.getExtension(name);

  // --- The canvas's resolution -----------------------------------------------
  // The device's, but at most about two million pixels (a 3:2 view of about
  // 1770 x 1180 on a tablet): beyond that a picture costs more to rasterise
  // and upload than the art shows, and the browser scales the canvas up.
  const maxPixels = 2.1e6;
  const deviceRatio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
    Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
  if (deviceRatio && deviceRatio.get && deviceRatio.configurable) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: () => Math.min(deviceRatio.get.call(window) || 1, Math.sqrt(maxPixels / (innerWidth * innerHeight))),
    });
  }

  // --- The game's files -------------------------------------------------------
  // A pack is a u32 header length, a JSON header [[path, size], ...] and the
  // files' bytes (tools/web/pack.py). core.pack holds what the menu shows and
  // packs.json, which says what the others hold: what the screens the menu
  // opens show, the sounds, then the rooms'.
  const fetchPack = (file) => fetchAgain(versioned(file)).then((r) => {
    if (!r.ok) throw new Error(r.status + " " + r.statusText);
    return r.arrayBuffer();
  }).catch((e) => { throw new Error(file + ": " + e.message); });
  const folders = new Set();  // made so far: making one again throws inside the file system, slowly
  function unpack(buffer) {
    const head = new DataView(buffer).getUint32(0, true);
    let at = 4 + head;
    for (const [path, size] of JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, head)))) {
      const file = "/assets/" + path, folder = file.slice(0, file.lastIndexOf("/"));
      if (!folders.has(folder)) FS.mkdirTree(folder), folders.add(folder);
      FS.writeFile(file, new Uint8Array(buffer, at, size));
      later.away.delete(path);
      at += size;
    }
  }
  const core = fetchPack("core.pack");  // beside game.js and game.wasm, from the start
  core.catch(() => {});  // reported where it is awaited

  // The other packs, one at a time behind the menu, the one a room waits
  // for first; a failed fetch is tried again.
  // `away`: the files of the packs still to come.
  const later = { manifest: null, loaded: new Set(), away: new Set(), queue: [], busy: false, done: null };
  later.finished = new Promise((ok) => { later.done = ok; });
  function fetchLater() {
    if (later.busy) return;
    const name = later.queue[0];
    // The code first, every room needs it; but what the screens the menu
    // opens show comes before it (a small pack): their code is in game.wasm.
    if (!code.linked && !later.manifest.screens.includes(name)) {
      later.busy = true;
      fetchCode().then(() => { later.busy = false; fetchLater(); }, (e) => {
        console.warn("the game's code: " + e.message + "; trying again");
        setTimeout(() => { later.busy = false; fetchLater(); }, 3000);
      });
      return;
    }
    if (!name) return later.done();
    later.busy = true;
    fetchPack(later.manifest.packs[name].file).then((buffer) => {
      unpack(buffer);
      later.loaded.add(name);
      Module._sparkle_files_arrived();
      later.queue.splice(later.queue.indexOf(name), 1);
      later.busy = false;
      fetchLater();
    }, (e) => {
      console.warn("the game's files: " + e.message + "; trying again");
      setTimeout(() => { later.busy = false; fetchLater(); }, 3000);
    });
  }
  const missingPacks = (file) =>
    ((later.manifest && later.manifest.scenes[file]) || []).filter((name) => !later.loaded.has(name));
  function sceneReady(file) {
    const missing = missingPacks(file);
    for (const name of missing.reverse()) {  // to the front of the queue, in order
      later.queue.splice(later.queue.indexOf(name), 1);
      later.queue.unshift(name);
    }
    return missing.length === 0;
  }

  // --- The game's code in two parts ------------------------------------------
  // game.wasm holds what the screens before the first room run; the rest,
  // game.deferred.wasm, comes first behind the menu and is linked in as soon
  // as it is compiled (tools/web/split.mjs). A call into it before then (a
  // press the build's visits never made) fetches it there and then, and the
  // page waits for it.
  const deferred = "game.deferred.wasm";
  const code = { linked: false, fetched: null };
  function link(module) {
    if (code.linked) return;
    new WebAssembly.Instance(module, { primary: Module.asm });  // its table entries replace the placeholders
    code.linked = true;
  }
  function fetchCode() {
    code.fetched ||= fetchPack(deferred).then((bytes) => WebAssembly.compile(bytes)).then(link, (e) => {
      code.fetched = null;
      throw e;
    });
    return code.fetched;
  }
  function linkNow() {
    if (code.linked) return;
    console.warn("the game's code: " + deferred + " asked for before it arrived; fetched now");
    const xhr = new XMLHttpRequest();
    xhr.open("GET", versioned(deferred), false);  // a page cannot wait on a fetch
    xhr.overrideMimeType("text/plain; charset=x-user-defined");
    xhr.send();
    if (xhr.status !== 200) throw new Error(deferred + ": " + xhr.status + " " + xhr.statusText);
    const text = xhr.responseText, bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    link(new WebAssembly.Module(bytes));
  }

  // --- Pictures rasterise in workers, off the page's main thread --------------
  // The game hands each SVG to sparkleRaster and takes the pixels back through
  // _sparkle_raster_pixels; if the workers cannot run, their jobs go back to
  // the game (_sparkle_raster_lost), which then rasterises them itself.
  const raster = (() => {
    if (typeof Worker === "undefined") return null;
    const count = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
    // Each worker holds a few jobs: the page hands work over only between its
    // own frames, which on a slow phone last longer than a small picture takes.
    const depth = 8;
    const queue = [], workers = [], held = new Map();  // worker -> ids of its jobs, in order
    let failed = false;
    // Until the first frame is up only what it waits for goes out (each
    // picture's first raster, which comes urgent); the sharp ones after.
    let first = true;
    function dispatch() {
      while (queue.length && (!first || queue[0].urgent)) {
        const w = workers.reduce((a, b) => (held.get(b).length < held.get(a).length ? b : a), workers[0]);
        if (!w || held.get(w).length >= depth) return;
        const job = queue.shift();
        held.get(w).push(job.id);
        w.postMessage(job, [job.svg.buffer]);
      }
    }
    function fail(e) {
      if (failed) return;
      failed = true;
      console.warn("picture workers unavailable (" + (e.message || "an error") + "); the game rasterises itself");
      for (const w of workers) w.terminate();
      const lost = [...[...held.values()].flat(), ...queue.map((job) => job.id)];
      held.clear();
      queue.length = 0;
      for (const id of lost) Module._sparkle_raster_lost(id);
    }
    // One fetch of each for them all: the workers start from the script's
    // bytes and the reader's code compiled here.
    const take = (file, as) => fetchAgain(versioned(file)).then((r) => {
      if (!r.ok) throw new Error(file + ": " + r.status);
      return r[as]();
    }, (e) => { throw new Error(file + ": " + e.message); });
    Promise.all([take("raster-worker.js", "blob"), take("raster.wasm", "arrayBuffer").then(WebAssembly.compile)])
      .then(([script, code]) => {
      const source = URL.createObjectURL(script);
      for (let i = 0; i < count && !failed; ++i) {
        const w = new Worker(source);
        w.postMessage({ code });
        w.onmessage = ({ data }) => {
          if (data.lost) return fail(new Error(data.lost));
          held.get(w).shift();  // a worker answers its jobs in the order it took them
          const at = Module._sparkle_raster_pixels(data.id, data.width, data.height);
          if (at) Module.HEAPU8.set(data.pixels, at);  // at once: the game reads it next
          dispatch();
        };
        w.onerror = (e) => { e.preventDefault(); fail(e); };
        workers.push(w);
        held.set(w, []);
      }
      dispatch();
    }).catch(fail);
    const submit = (id, bytes, width, urgent) => {
      if (failed) return Module._sparkle_raster_lost(id);
      const job = { id, svg: bytes.slice(), width, urgent };
      urgent ? queue.unshift(job) : queue.push(job);
      dispatch();
    };
    submit.firstFrameUp = () => {
      first = false;
      dispatch();
    };
    return submit;
  })();

  // --- Works offline once visited ---------------------------------------------
  // Registered once the page has every file, so the offline copy takes them
  // from the browser's cache instead of fetching them a second time.
  if ("serviceWorker" in navigator && !scenario) {
    later.finished.then(() => navigator.serviceWorker.register("sw.js"))
      .then((registration) => {
        const worker = registration.installing;
        worker?.addEventListener("statechange", () => {
          if (worker.state === "redundant" && !registration.active)
            console.warn("offline copy unavailable: the browser did not keep the game's files (its storage may be full)");
        });
      })
      .catch((e) => console.warn("offline copy unavailable: " + e));
  }

  // --- Files a scenario needs, fetched before the game starts -----------------
  // The runner reads `include` lines relative to the including file, so each
  // file keeps its path from the site under scenarioFiles.
  const scenarioFiles = "/scenario-files";
  const scenarioPath = (url) => scenarioFiles + decodeURIComponent(new URL(url).pathname);
  async function fetchScenario(url, depth = 0) {
    if (!ownSite(new URL(url))) throw new Error(url + ": scenarios come from this site only");
    const response = await fetch(url).catch(() => null);
    if (!response || !response.ok) return;  // the runner names what it cannot read
    const text = await response.text();
    const path = scenarioPath(url);
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, text);
    if (depth >= 8) return;  // the runner stops deeper nesting with its own line
    for (const line of text.split("\n")) {
      const m = /^\s*include\s+(?:"([^"]*)"|(\S+))/.exec(line);
      if (m) await fetchScenario(new URL(m[1] ?? m[2], url).href, depth + 1);
    }
  }

  // --- Stored settings --------------------------------------------------------
  // The settings file is copied to the browser's storage after every save. A
  // storage that refuses the copy (full, or refused by the browser) leaves the
  // game playing on what it holds: the game is told, so the grown-ups' corner
  // says that progress lasts this visit only; the copy is tried again a little
  // later and at the next save, and the first one that lands ends that. A copy
  // the storage never answers (an aborted write) counts as refused.
  let storage = true;  // false: this browser keeps no storage here at all
  const store = { busy: false, again: false, refused: false, retry: 0 };
  const storeRetryMs = 5000, storeAnswerMs = 5000;
  function persist() {
    if (!storage) return;
    if (store.busy) { store.again = true; return; }
    store.busy = true;
    store.again = false;
    clearTimeout(store.retry);
    let answered = false;
    const settle = (err) => {
      if (answered) return;
      answered = true;
      clearTimeout(unanswered);
      store.busy = false;
      if (err && !store.refused) {
        console.warn("stored settings: the browser's storage refused them (" + err + "); they last this visit only until it takes them");
        Module._sparkle_store_refused(1);
      } else if (!err && store.refused) {
        console.log("stored settings: the browser's storage takes them again");
        Module._sparkle_store_refused(0);
      }
      store.refused = !!err;
      if (store.again) persist();
      else if (err) store.retry = setTimeout(persist, storeRetryMs);
    };
    const unanswered = setTimeout(() => settle(new Error("no answer")), storeAnswerMs);
    FS.syncfs(false, settle);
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
  const drawn = { frames: 0, at: 0 };  // frames the game has drawn, the last one's time
  const args = ["--data-dir", scenario ? scenarioDir : storeDir];
  if (query.get("start")) args.push("--start", query.get("start"));
  if (query.get("seed")) args.push("--seed", query.get("seed"));
  if (query.get("speed") === "real") args.push("--real-speed");

  const Module = (window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // While game.wasm is still on its way (the files go in only once it has
    // come: the file system writes through its memory), the store opens.
    preInit: [() => { if (!scenario && typeof indexedDB !== "undefined") IDBFS.getDB(storeDir, () => {}); }],
    preRun: [
      () => {
        Module.addRunDependency("sparkle-files");
        core.then((buffer) => {
          unpack(buffer);
          later.manifest = JSON.parse(FS.readFile("/assets/packs.json", { encoding: "utf8" }));
          later.queue = later.manifest.order.slice();
          for (const name of later.queue) later.manifest.packs[name].files.forEach((f) => later.away.add(f));
          // From the offline copy the code costs no download: all of it first
          // (a fetch made when the game calls into it would miss the copy).
          if (!whole) return navigator.serviceWorker?.controller ? fetchCode() : null;
          // A scenario or a chosen scene plays from its first frame: all the code
          // and every pack first.
          return Promise.all([fetchCode(), ...later.queue.map((name) => fetchPack(later.manifest.packs[name].file))])
            .then(([, ...buffers]) => {
              buffers.forEach(unpack);
              later.queue.splice(0).forEach((name) => later.loaded.add(name));
            });
        }).then(() => Module.removeRunDependency("sparkle-files"),
          (e) => broken("a file of the game could not be loaded: " + e.message));
        Module.addRunDependency("sparkle-setup");
        const ready = () => Module.removeRunDependency("sparkle-setup");
        if (!scenario) return mountStore(ready);
        FS.mkdir(scenarioDir);
        const url = new URL(scenario, location.href).href;
        fetchScenario(url).then(() => {
          args.push("--scenario", scenarioPath(url));
          ready();
        }, (e) => broken("the scenario " + scenario + " could not be fetched: " + e.message));
      },
    ],
    onAbort: (what) => broken("the game stopped: " + what),
    locateFile: versioned,
    loadSplitModule: linkNow,
    // Called by the game.
    sparkleRaster: raster,
    sparkleSceneReady: (file) => (sceneReady(file) ? 1 : 0),
    sparkleArriving: (path) => (later.away.has(path) ? 1 : 0),
    sparkleDrawn: () => { drawn.frames++; drawn.at = performance.now(); },
    sparklePresented: () => {
      note.hidden = true;
      raster?.firstFrameUp();
      // The page's icon waits for the game's first frame: it is no part of it.
      const icon = Object.assign(document.createElement("link"), { rel: "icon", href: "icon-192.png" });
      document.head.append(icon);
      fetchLater();  // the sounds and the rooms, now that the menu is up
    },
    sparklePersist: persist,
    sparkleStoreRefused: () => (!storage || store.refused ? 1 : 0),
    sparkleVerdict: verdict,
    sparkleStopped: (how, text) => {
      if (how === "quit") {
        show("See you soon!", "", { label: "Play again", run: () => location.reload() });
      } else {
        broken(text);
      }
    },
  });

  // Files that fail to load: game.js itself, or game.wasm, which its loader
  // fetches and reports by throwing; a fetch that fails outright names its
  // file. (The packs name theirs where they are fetched.)
  const fetchFile = window.fetch.bind(window);
  window.fetch = (input, init) => fetchFile(input, init).catch((e) => {
    throw new Error((input && input.url ? input.url : String(input)) + ": " + e.message);
  });
  addEventListener("error", (e) => {
    if (e.target && e.target.src) return broken("a file of the game could not be loaded: " + e.target.src);
    if (e.message && /NetworkError|game\.(wasm|js)/.test(e.message))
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
    // Frames the game has drawn so far, and the performance.now() of the last.
    drawn: () => ({ ...drawn }),
    // Whether the files of a scene file ("2-bedroom.json") have all arrived.
    filesReady: (file) => missingPacks(file).length === 0,
  };

  // game.wasm is asked for at once, beside game.js, not once game.js has come and run.
  const wasm = fetchAgain(versioned("game.wasm"));
  wasm.catch(() => {});  // reported where it is awaited
  Module.instantiateWasm = (imports, done) => {
    wasm.then((r) => {
      if (!r.ok) throw new Error("game.wasm: " + r.status + " " + r.statusText);
      // Compiled as it arrives where the host names it as wasm.
      return /^application\/wasm/.test(r.headers.get("content-type"))
        ? WebAssembly.instantiateStreaming(r, imports)
        : r.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
    }).then(({ instance, module }) => done(instance, module),
      (e) => broken("a file of the game could not be loaded: " + e.message));
    return {};
  };
  // --- Sound ------------------------------------------------------------------
  // SDL opens its audio on the page's context when there is one: made here,
  // while game.wasm is still on its way, it costs a slow phone nothing at
  // start-up. Browsers start it paused; the first touch or key resumes it.
  function makeSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    Module.SDL2 = { audioContext: context };
    const resume = () => { if (context.state === "suspended") context.resume().catch(() => {}); };
    for (const type of ["pointerdown", "touchend", "keydown"]) addEventListener(type, resume, true);
  }

  // --- One tab plays -----------------------------------------------------------
  // Two tabs would each save their own copy of the settings over the other's.
  // The tab that holds the lock plays; another shows that the game is open
  // elsewhere (the game's icon, paused) and starts by itself once that one
  // closes. A scenario plays on a store of its own.
  function elsewhere() {
    note.hidden = false;
    note.innerHTML = "";
    note.dataset.elsewhere = "";
    const box = document.createElement("div");
    box.className = "box elsewhere";
    box.innerHTML = '<div class="paused"><img src="icon-192.png" alt=""><span></span><span></span></div>' +
      '<div class="detail">Sparkle House is open in another tab or window. It goes on here once that one is closed.</div>';
    note.append(box);
  }
  function start() {
    if (note.dataset.elsewhere !== undefined) {
      delete note.dataset.elsewhere;
      show(Object.assign(document.createElement("span"), { className: "dots", textContent: "Sparkle House" }));
    }
    if (!scenario) makeSound();
    const script = document.createElement("script");
    script.src = versioned("game.js");
    document.body.append(script);
    return new Promise(() => {});  // the lock is the page's while it lives
  }
  if (scenario || !navigator.locks) start();
  else navigator.locks.request("sparkle-house", { ifAvailable: true }, (lock) => {
    if (lock) return start();
    elsewhere();
    navigator.locks.request("sparkle-house", start);
  });
})();
