// What the browser tests share: the built site served on 127.0.0.1, the
// machine's own Chromium driven headless, and pages that wait for the game.
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const project = resolve(fileURLToPath(import.meta.url), "../../..");
const require = createRequire(resolve(project, "build/web-node") + "/");
const puppeteer = require("puppeteer-core");
const { serve } = await import(resolve(project, "tools/web/serve.mjs"));

export const site = resolve(project, "build/web");

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

export async function launch(extraArgs = []) {
  const args = [
    // This machine's network is closed: no background traffic, no updates.
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--enable-unsafe-swiftshader", ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  // Long waits (a whole game at real speed) are single calls into the page.
  return puppeteer.launch({ executablePath: chromium(), headless: true, args, protocolTimeout: 15 * 60 * 1000 });
}

export const startServer = () => serve(site, 0);

// A page in a context of its own (its own storage), its console kept.
export const open = async (browser, url, options) => pageIn(await browser.createBrowserContext(), url, options);

// A page in `context`, sharing its storage with the context's other pages
// (tabs of one browser), its console kept.
export async function pageIn(context, url, { touch = false, width = 1280, height = 800 } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
  if (url) await page.goto(url);
  return page;
}

// From the page's first script on, counts its animation frames and those in
// which the game drew on its canvas (a WebGL clear or draw call): what a
// screen showed, whatever the game says of itself. frames(page) reads them.
export const countFrames = (page) => page.evaluateOnNewDocument(() => {
  const seen = (window.sparkleFrames = { frames: 0, drawn: 0 });
  let drew = false;
  for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))
    for (const name of ["clear", "drawArrays", "drawElements"]) {
      const call = gl.prototype[name];
      gl.prototype[name] = function (...a) { drew = true; return call.apply(this, a); };
    }
  // Registered first, so it runs first in each frame: it counts the frame before.
  const tick = () => {
    seen.frames++;
    seen.drawn += drew;
    drew = false;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
export const frames = (page) => page.evaluate(() => ({ ...window.sparkleFrames }));

export const presented = (page, timeout = 20000) =>
  page.waitForFunction(() => document.getElementById("note").hidden, { timeout, polling: 50 });

// Waits until a runner expectation holds in the page.
export async function until(page, line, timeout = 15000) {
  try {
    await page.waitForFunction((l) => window.sparkle && window.sparkle.check(l).ok, { timeout, polling: 50 }, line);
  } catch {
    const found = await page.evaluate((l) => window.sparkle && window.sparkle.check(l).found, line);
    throw new Error(`"${line}" did not come to hold; found: ${found}`);
  }
}

export const check = (page, line) => page.evaluate((l) => window.sparkle.check(l), line);
export const where = (page, target) => page.evaluate((t) => window.sparkle.where(t), target);
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Real touch input through the DevTools protocol, as a finger gives it.
export async function touch(page) {
  const cdp = await page.createCDPSession();
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const finger = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  return {
    async tap(p) {
      await send("touchStart", finger(p));
      await sleep(80);
      await send("touchEnd", []);
      await sleep(80);
    },
    async drag(from, to, steps = 12, ms = 400) {
      await send("touchStart", finger(from));
      await sleep(60);
      for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await send("touchMove", finger({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }));
        await sleep(ms / steps);
      }
      return { release: async () => { await send("touchEnd", []); await sleep(80); } };
    },
    async hold(p, ms) {
      await send("touchStart", finger(p));
      await sleep(ms);
      await send("touchEnd", []);
      await sleep(80);
    },
  };
}

// A mouse click where a runner target ("@Name", "x,y") is on the page.
export const clicker = (page) => async (target) => page.mouse.click(...Object.values(await where(page, target)));

// A first launch's note answered by `press` (a clicker or a finger's tap): the menu is up.
export async function answerNote(page, press) {
  await until(page, "expect active personalizeObjectPopUp true");
  await press("@PrivacyPolicyPopUpButtonPressed");
  await until(page, "expect active PlayBtn true");
}

// Through the grown-up check, opened by the press before: its answer typed
// once its keys have come in (stand still). `click` takes a runner target.
export async function passCheck(page, click) {
  await until(page, "expect active GatePanel true");
  for (let last = null, i = 0; i < 50; ++i) {
    const at = JSON.stringify(await where(page, "@GateAnswer1"));
    if (at === last) break;
    last = at;
    await sleep(150);
  }
  await click("@GateAnswer1");
  await sleep(200);  // two presses, not one frame's
  await click("@GateAnswer2");
  await until(page, "expect log \"grown-up check passed\"");
}

// From the loading screen (and an advert it brings, closed by its own
// button) into catalogue scene `scene`; `tap` takes a page point.
export async function pastLoading(page, tap, scene, timeout = 20000) {
  await until(page, "expect scene 6");
  for (let i = 0; i < timeout / 100 && !(await check(page, `expect scene ${scene}`)).ok; ++i) {
    if ((await check(page, "expect ad showing")).ok) {
      const close = await page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        const radius = r.height * 0.07;  // the test ad's close button, in the screen's corner
        return { x: r.left + r.width - radius * 1.6, y: r.top + radius * 1.6 };
      });
      await tap(close);
    }
    await sleep(100);
  }
  await until(page, `expect scene ${scene}`, timeout);
}

// How much of a screenshot is one colour, and how many colours it has:
// decoded by the page itself.
export async function picture(page) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 16) {  // every fourth pixel is plenty
      const k = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { colours: counts.size, commonest: most / (px.length / 16) };
  }, png).then((stats) => ({ ...stats, png: Buffer.from(png, "base64") }));
}
