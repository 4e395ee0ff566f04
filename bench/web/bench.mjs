// The browser version on a low-end phone over a mobile link, beside the floor
// (bench/sdl_floor built for the browser: a bare SDL2 program on the same
// kind of page). Headless Chromium with its CPU slowed 4x, the site served
// with its .br/.gz copies over a shaped link (150 ms before each response,
// 1.6 Mbit/s shared by every response in flight), each visit in a fresh
// browser context (no cache, no service worker yet). For reading, never
// pass/fail.
//
//   node bench/web/bench.mjs [RUNS]      RUNS first-frame runs each (default 3)
//
// Prints, with the medians:
//   a) navigation start to the first presented frame, game and floor, on an
//      844x390 phone page (touch, deviceScaleFactor 3);
//   b) the files fetched twice and the bytes sent before the game's first
//      frame, and over the whole visit until the link goes quiet;
//   c) at real speed (bench/web/menu_to_bedroom.scn: menu, the level
//      strip, the loading screen, the Bedroom) the page's own report of the
//      longest gap between frames after the boot;
//   d) the same way in at 1180x820 and 1024x768 (deviceScaleFactor 2): the
//      longest time without a drawn frame, from window.sparkle.drawn() where
//      the page has it, else from the page's animation frames.
// Needs build/web (tools/web.sh build), chromium and tests/web's driver in
// build/web-node (tests/web/run.sh installs it); builds the floor into
// build/web-floor when it is missing or older than its sources.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, statSync } from "node:fs";
import { resolve } from "node:path";
import { launch, project, site } from "../../tests/web/page.mjs";

const { serve } = await import(resolve(project, "tools/web/serve.mjs"));

const runs = Number(process.argv[2] || 3);
const link = { delayMs: 150, bitsPerSecond: 1.6e6 };
const cpuSlowdown = 4;
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const tablets = [
  { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const scenario = "bench/web/menu_to_bedroom.scn";

// --- The floor, built for the browser ------------------------------------------
const floorDir = resolve(project, "build/web-floor");
function buildFloor() {
  // This script too: it holds the flags; and the SDL2 it links.
  const sources = ["bench/web/floor.html", "bench/sdl_floor.cpp", "bench/web/bench.mjs",
    "build/web-deps/prefix/lib/libSDL2.a"].map((f) => resolve(project, f));
  const built = resolve(floorDir, "floor.wasm");
  if (existsSync(built) && sources.every((s) => statSync(s).mtimeMs <= statSync(built).mtimeMs)) return;
  mkdirSync(floorDir, { recursive: true });
  const deps = resolve(project, "build/web-deps");
  // As the game is built: Debian's Emscripten through the deps' config, the same SDL2, -O2.
  execFileSync("bash", ["-c", `. "${deps}/env.sh" && em++ -std=c++20 -O2 -I"${deps}/prefix/include/SDL2" ` +
    `bench/sdl_floor.cpp "${deps}/prefix/lib/libSDL2.a" -o "${floorDir}/floor.js"`], { cwd: project, stdio: "inherit" });
  copyFileSync(sources[0], resolve(floorDir, "index.html"));
  execFileSync("node", [resolve(project, "tools/web/compress.mjs"), floorDir], { stdio: "ignore" });
  console.log("built the floor into build/web-floor/");
}

// --- Helpers -------------------------------------------------------------------
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kib = (n) => `${Math.round(n / 1024)} KiB`;
const load = () => execFileSync("cut", ["-d ", "-f1-3", "/proc/loadavg"], { encoding: "utf8" }).trim();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page as on the device: its viewport, the CPU slowed, its console kept;
// `watch(line)` is called with each console line as it comes.
async function device(browser, viewport, watch = () => {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpuSlowdown });
  page.lines = [];
  page.on("console", (m) => { page.lines.push(m.text()); watch(m.text()); });
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
  return page;
}

// A file fetched again shows the status of each fetch: 200,200 is sent twice,
// 200,304 the second time only asked after.
function traffic(entries) {
  const fetches = new Map();
  for (const e of entries) {
    const file = e.path.endsWith("/") ? e.path + "index.html" : e.path;  // "./" is index.html
    fetches.set(file, [...(fetches.get(file) || []), e.status]);
  }
  const twice = [...fetches].filter(([, s]) => s.length > 1).map(([f, s]) => `${f.replace(/^\//, "")} ${s.join(",")}`);
  return { requests: entries.length, bytes: entries.reduce((s, e) => s + e.bytes, 0), twice };
}

// Navigation to the first presented frame; the log's picture of the link then
// and once it has been quiet for a second (the service worker's own fetches).
async function firstFrame(browser, served, url, pattern) {
  served.log.length = 0;
  let atFrame = null, resolveFrame;
  const presented = new Promise((r) => (resolveFrame = r));
  const page = await device(browser, phone, (line) => {
    const m = pattern.exec(line);
    if (m && !atFrame) {
      // Copies: the bytes sent so far, not those still to come.
      atFrame = served.log.map((e) => ({ ...e }));
      resolveFrame(Number(m[1]));
    }
  });
  page.goto(url).catch(() => {});
  // A page that never presents gives NaN; the wait does not hold the process open.
  const ms = await Promise.race([presented, new Promise((r) => setTimeout(r, 180000, NaN).unref())]);
  const before = traffic(atFrame || []);
  for (let quiet = 0, t = 0; quiet < 1000 && t < 60000; t += 100) {
    await sleep(100);
    quiet = served.log.some((e) => !e.end) ? 0 : quiet + 100;
  }
  const whole = traffic(served.log);
  const span = Math.max(...served.log.map((e) => e.end)) - Math.min(...served.log.map((e) => e.start));
  await page.browserContext().close();
  return { ms, before, whole, kbits: (whole.bytes * 8) / span };
}

// Longest time without a drawn frame after the first, measured in the page:
// window.sparkle.drawn() when the page offers it, else animation frames.
function gapWatch() {
  const g = (window.__benchGaps = { source: null, longest: 0, over: 0, frames: 0, last: 0, seen: -1, long: [] });
  const tick = (now) => {
    const note = document.getElementById("note");
    if (note && note.hidden) {
      let at = null;
      if (window.sparkle && typeof window.sparkle.drawn === "function") {
        g.source = "window.sparkle.drawn()";
        const d = window.sparkle.drawn();
        if (d.frames !== g.seen) (g.seen = d.frames), (at = d.at);
      } else {
        g.source = "animation frames";
        at = now;
      }
      if (at !== null) {
        if (g.last) {
          g.longest = Math.max(g.longest, at - g.last);
          if (at - g.last > 100) ++g.over, g.long.push([Math.round(g.last), Math.round(at - g.last)]);
        }
        g.last = at;
        ++g.frames;
      }
    }
    if (!(document.body && document.body.dataset.verdict)) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function wayIn(browser, url, viewport) {
  const page = await device(browser, viewport);
  await page.evaluateOnNewDocument(gapWatch);
  await page.goto(`${url}?scenario=${scenario}&speed=real`);
  await page.waitForFunction(() => document.body.dataset.verdict, { timeout: 600000, polling: 500 });
  const verdict = await page.evaluate(() => document.body.dataset.verdict);
  const gaps = await page.evaluate(() => window.__benchGaps);
  // When the packs arrived, on the page's clock, to set beside the long gaps.
  const packs = await page.evaluate(() => performance.getEntriesByType("resource")
    .filter((r) => /\.pack(\?|$)/.test(r.name))
    .map((r) => `${new URL(r.name).pathname.slice(1)} ${Math.round(r.responseEnd)}`));
  const report = page.lines.find((l) => l.startsWith("page frames:")) || "no frame report";
  const fail = page.lines.find((l) => l.startsWith("FAIL"));
  await page.browserContext().close();
  return { verdict, gaps, report, fail, packs };
}

// --- The runs ------------------------------------------------------------------
if (!existsSync(resolve(site, "index.html"))) {
  console.error("no build/web/: run tools/web.sh build first");
  process.exit(1);
}
buildFloor();
const game = await serve(site, 0, { link });
const floor = await serve(floorDir, 0, { link });
const browser = await launch();
const dpr = `${phone.width}x${phone.height} CSS px, deviceScaleFactor ${phone.deviceScaleFactor}`;
console.log(`== the browser version on a phone: headless Chromium, CPU slowed ${cpuSlowdown}x, software WebGL, ` +
  `${link.delayMs} ms before each response, ${link.bitsPerSecond / 1e6} Mbit/s shared, .br copies; load ${load()}`);
try {
  const games = [], floors = [];
  for (let i = 0; i < runs; ++i) {
    games.push(await firstFrame(browser, game, game.url, /first frame presented (\d+) ms after navigation start/));
    floors.push(await firstFrame(browser, floor, floor.url, /^floor: first frame presented (\d+) ms/));
  }
  const g = median(games.map((r) => r.ms)), f = median(floors.map((r) => r.ms));
  const all = (rs) => rs.map((r) => r.ms).join(" ");
  console.log(`a) first presented frame, ${dpr} (median of ${runs}):`);
  console.log(`   game  ${g} ms (${all(games)})`);
  console.log(`   floor ${f} ms (${all(floors)})`);
  console.log(`   game / floor ${(g / f).toFixed(2)}, game - floor ${g - f} ms`);
  const b = games[0];
  console.log(`b) the game's first visit (run 1; the others alike: ${games.map((r) => kib(r.before.bytes)).join(", ")} before the frame):`);
  console.log(`   before the first frame: ${b.before.requests} requests, ${kib(b.before.bytes)} sent; ` +
    `fetched twice: ${b.before.twice.length ? b.before.twice.join(", ") : "none"}`);
  console.log(`   the whole visit until the link is quiet: ${b.whole.requests} requests, ${kib(b.whole.bytes)}; ` +
    `fetched twice: ${b.whole.twice.length ? b.whole.twice.join(", ") : "none"}; ` +
    `the link carried ${Math.round(b.kbits)} kbit/s on average from first request to last byte`);
  console.log(`   the floor: ${kib(floors[0].before.bytes)} before its first frame`);

  const c = await wayIn(browser, game.url, phone);
  console.log(`c) menu -> strip -> loading -> Bedroom at real speed, ${dpr} (${c.verdict}${c.fail ? ": " + c.fail : ""}):`);
  console.log(`   ${c.report}`);
  console.log(`   measured in the page (${c.gaps.source}): longest ${Math.round(c.gaps.longest)} ms, ` +
    `${c.gaps.over} over 100 ms, ${c.gaps.frames} frames`);
  console.log(`   gaps over 100 ms (ms after navigation start: length): ${c.gaps.long.map(([t, d]) => `${t}: ${d}`).join(", ") || "none"}`);
  console.log(`   packs arrived (ms after navigation start): ${c.packs.join(", ") || "none"}`);

  console.log(`d) the same on tablets, deviceScaleFactor 2, same CPU and link: longest time without a drawn frame`);
  for (const t of tablets) {
    const d = await wayIn(browser, game.url, t);
    console.log(`   ${t.width}x${t.height}: ${Math.round(d.gaps.longest)} ms, ${d.gaps.over} over 100 ms ` +
      `(${d.gaps.source}, ${d.gaps.frames} frames; ${d.verdict}${d.fail ? ": " + d.fail : ""}); the page: ${d.report}`);
  }
  console.log(`load: ${load()} (at the end)`);
} finally {
  await browser.close();
  game.server.close();
  floor.server.close();
}
