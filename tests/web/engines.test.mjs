// The game in the two other browser engines a family may play it in, each in
// a window on a screen of its own (Xvfb): Firefox, driven over WebDriver BiDi
// (headless, it has no WebGL here), and WebKitGTK, Safari's engine and the
// only one on an iPad, through its WebDriver and MiniBrowser. In each the
// whole game's scenario passes inside the page, and a finger drags a garbage
// item into the Bedroom's bin.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { createServer } from "node:net";
import { resolve } from "node:path";
import { project, sleep, startServer } from "./page.mjs";

const require = createRequire(resolve(project, "build/web-node") + "/");
const puppeteer = require("puppeteer-core");

let server, url, screen;
const size = { width: 1280, height: 800 };

// An X screen of our own; its number comes back on a pipe.
async function xvfb() {
  const proc = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1400x1000x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((ok, fail) => {
    proc.stdio[3].once("data", (d) => ok(":" + String(d).trim()));
    proc.once("exit", (code) => fail(new Error("Xvfb exited " + code)));
  });
  return { display, close: () => proc.kill() };
}

const freePort = () => new Promise((ok) => {
  const s = createServer().listen(0, "127.0.0.1", () => {
    const { port } = s.address();
    s.close(() => ok(port));
  });
});

// What the tests need of an engine: go to an address, run a function body
// in the page, and a touch drag along a straight line.
async function firefox() {
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: execFileSync("sh", ["-c", "command -v firefox-esr"], { encoding: "utf8" }).trim(),
    headless: false, env: { ...process.env, DISPLAY: screen.display },
    extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1 }, protocolTimeout: 15 * 60 * 1000,
  });
  const page = await browser.newPage();
  await page.setViewport(size);
  return {
    name: "Firefox",
    go: (address) => page.goto(address),
    run: (body) => page.evaluate(new Function(body)),
    async drag(from, to) {
      const finger = await page.touchscreen.touchStart(from.x, from.y);
      await sleep(60);
      for (let i = 1; i <= 12; ++i) {
        await finger.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
        await sleep(30);
      }
      await sleep(200);
      await finger.end();
    },
    close: () => browser.close(),
  };
}

async function webkit() {
  const miniBrowser = execFileSync("sh", ["-c", "dpkg -L libwebkit2gtk-4.1-0 | grep '/MiniBrowser$'"],
    { encoding: "utf8" }).trim();
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    env: { ...process.env, DISPLAY: screen.display }, stdio: "ignore",
  });
  const call = async (method, path, body) => {
    const r = await fetch(`http://127.0.0.1:${port}${path}`, {
      method, headers: { "content-type": "application/json" }, body: body && JSON.stringify(body),
    });
    const { value } = await r.json();
    if (!r.ok) throw new Error(`${method} ${path}: ${value?.message || r.status}`);
    return value;
  };
  let session;
  for (let i = 0; i < 50 && !session; ++i) {
    session = await call("POST", "/session", { capabilities: { alwaysMatch: {
      browserName: "MiniBrowser", "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] },
    } } }).then((v) => v.sessionId, () => sleep(100));
  }
  const at = (path) => `/session/${session}${path}`;
  await call("POST", at("/window/rect"), size);
  const run = async (body) => {
    for (let i = 0; ; ++i) {  // it answers 500 while the page is between documents
      try {
        return await call("POST", at("/execute/sync"), { script: body, args: [] });
      } catch (e) {
        if (i > 50) throw e;
        await sleep(100);
      }
    }
  };
  const point = (p, duration = 0) => ({ type: "pointerMove", x: Math.round(p.x), y: Math.round(p.y), duration, origin: "viewport" });
  return {
    name: "WebKit",
    go: (address) => call("POST", at("/url"), { url: address }),
    run,
    drag: (from, to) => call("POST", at("/actions"), { actions: [{
      type: "pointer", id: "finger", parameters: { pointerType: "touch" },
      actions: [point(from), { type: "pointerDown", button: 0 }, { type: "pause", duration: 60 },
        point(to, 400), { type: "pause", duration: 200 }, { type: "pointerUp", button: 0 }],
    }] }),
    async close() {
      await call("DELETE", at("")).catch(() => {});
      driver.kill();
    },
  };
}

// Polls a function body in the page until it gives something other than
// null or false, and gives that.
async function until(engine, body, timeout, what) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(250)) {
    const v = await engine.run(body).catch(() => null);
    if (v !== null && v !== false && v !== undefined) return v;
  }
  throw new Error(`${engine.name}: ${what} did not come within ${timeout / 1000} s`);
}
const holds = (line) => `return !!(window.sparkle && window.sparkle.check(${JSON.stringify(line)}).ok);`;

before(async () => {
  ({ server, url } = await startServer());
  screen = await xvfb();
});
after(() => {
  server?.close();
  screen?.close();
});

for (const open of [firefox, webkit]) {
  test(`${open.name}: the whole game inside the page, and a finger's drag`, { timeout: 20 * 60 * 1000 }, async (t) => {
    const engine = await open();
    t.after(() => engine.close());
    await t.test("the whole game's scenario passes", async () => {
      await engine.go(url + "?scenario=tests/scenarios/game/whole_game.scn&seed=1");
      const verdict = await until(engine, "return document.body.dataset.verdict || null", 15 * 60 * 1000, "a verdict");
      const note = await engine.run("return document.getElementById('note').textContent");
      assert.equal(verdict, "passed", note);
    });
    await t.test("a garbage item dragged by a finger into the Bedroom's bin", async () => {
      await engine.go(url + "?start=2");
      await until(engine, holds('expect text Tasktext "0/35"'), 60000, "the Bedroom");
      // The first touch takes the page to full screen: a tap on the counter first.
      const counter = await engine.run('return sparkle.where("@Tasktext")');
      await engine.drag(counter, counter);
      await sleep(1500);
      const [item, bin] = await engine.run('return [sparkle.where("@G1"), sparkle.where("3.1,-1.1")]');
      await engine.drag(item, bin);
      await until(engine, holds('expect text Tasktext "1/35"'), 5000, "the item in the bin");
    });
  });
}
