// The game in headless Chromium: the whole game played inside the page, real
// touch from a first launch into the Bedroom, a link opened past the grown-up
// check, stored settings across visits and offline, a menu that is drawn, and
// clear messages when it cannot run.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  answerNote, check, clicker, launch, open, pageIn, passCheck, picture, presented, project, sleep, startServer, pastLoading, touch, until, where,
} from "./page.mjs";

let browser, server, url;
const shots = resolve(project, "build/web-test");

before(async () => {
  ({ server, url } = await startServer());
  browser = await launch();
  mkdirSync(shots, { recursive: true });
});
after(async () => {
  await browser?.close();
  server?.close();
});

const verdict = (page, timeout) =>
  page.waitForFunction(() => document.body.dataset.verdict, { timeout, polling: 100 })
    .then(() => page.evaluate(() => document.body.dataset.verdict));

test("the whole game's scenario passes inside the page", { timeout: 240000 }, async () => {
  const page = await open(browser, url + "?scenario=tests/scenarios/game/whole_game.scn&seed=1");
  const v = await verdict(page, 230000);
  const tail = page.lines.slice(-5).join("\n");
  assert.equal(v, "passed", tail);
  assert.ok(page.lines.includes("scenario passed"), tail);
  // A scenario starts from an empty store of its own.
  assert.ok(page.lines.some((l) => l.includes("I grown-up check passed")));
});

test("a failing scenario fails the page, naming its line", { timeout: 60000 }, async () => {
  const page = await open(browser, url + "?scenario=tests/scenarios/web/fails.scn");
  assert.equal(await verdict(page, 50000), "failed");
  assert.ok(page.lines.some((l) => /^FAIL line 3: expect scene 2: /.test(l)), page.lines.slice(-3).join("\n"));
});

test("what the address asks for, if it is not what it means, is refused on the page with its reason",
  { timeout: 120000 }, async (t) => {
  for (const [query, reason] of [
    ["?start=-1", /\?start=-1: not a whole number from 0/],
    ["?start=abc", /\?start=abc: not a whole number/],
    ["?start=2.5", /\?start=2\.5: not a whole number/],
    ["?start=99999999999999999999", /\?start=9+: not a whole number/],
    ["?scenario=tests/scenarios/web/fails.scn&seed=-1", /\?seed=-1: not a whole number/],
    ["?scenario=http://127.0.0.2:9/x.scn", /from this site only/],
    ["?scenario=data:text/plain,start%200", /from this site only/],
    ["?scenario=tests/scenarios/web/includes_elsewhere.scn", /127\.0\.0\.2:9\/elsewhere\.scn: scenarios come from this site only/],
    ["?scenario=tests/scenarios/web/bad_line.scn", /bad_line\.scn: line 3/],
  ]) {
    await t.test(query, async () => {
      const page = await open(browser, url + query);
      await page.waitForFunction(() => !document.getElementById("note").hidden &&
        document.querySelector("#note .detail"), { timeout: 20000, polling: 100 });
      const text = await page.evaluate(() => document.getElementById("note").textContent);
      assert.match(text, reason);
      await page.browserContext().close();
    });
  }
});

test("by touch on a tablet-sized page: the first launch's notes, then a garbage item into the bin",
  { timeout: 120000 }, async () => {
  const page = await open(browser, url, { touch: true });
  const finger = await touch(page);
  const tap = async (target) => finger.tap(typeof target === "string" ? await where(page, target) : target);
  await presented(page);
  await until(page, "expect active personalizeObjectPopUp true");
  await tap("@PrivacyPolicyPopUpButtonPressed");
  // The first touch asked for full screen; the sound runs (headless Chromium
  // lets it start before a touch, so when it starts is not seen here).
  await page.waitForFunction(() => document.fullscreenElement, { timeout: 5000 });
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
    Module.SDL2.audioContext.state === "running", { timeout: 5000 });
  await until(page, "expect active PlayBtn true");
  await sleep(300);
  await tap("@PlayBtn");
  await until(page, 'expect scene "1-Selection"');
  await sleep(1500);  // the fade lifts
  await tap("@LevelBtn1");
  await pastLoading(page, tap, 2);
  await until(page, 'expect text Tasktext "0/35"');
  await sleep(800);
  const item = await where(page, "@G1");
  const bin = await where(page, "3.1,-1.1");
  const held = await finger.drag(item, bin);
  await sleep(200);
  await held.release();
  await until(page, 'expect text Tasktext "1/35"', 5000);
  writeFileSync(resolve(shots, "bedroom-by-touch.png"), (await picture(page)).png);
});

test("stored settings last across visits, and a visit with the network off opens the game",
  { timeout: 120000 }, async () => {
  const own = await startServer();
  const context = await browser.createBrowserContext();
  const visit = async () => {
    const page = await pageIn(context, own.url);
    await presented(page);
    return page;
  };
  let page = await visit();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await answerNote(page, clicker(page));
  await until(page, "expect setting SoundOff 0");
  await page.mouse.click(...Object.values(await where(page, "@SoundBtn")));
  await until(page, "expect setting SoundOff 1");
  await sleep(500);  // the store is written behind the game
  await page.close();

  page = await visit();
  await until(page, "expect setting SoundOff 1");
  await until(page, "expect scene 0");
  // The privacy note was seen: a later visit does not show it again.
  await sleep(1500);
  assert.equal((await check(page, "expect active personalizeObjectPopUp false")).ok, true);
  await page.close();

  own.server.close();
  own.server.closeAllConnections();
  page = await context.newPage();
  await page.setOfflineMode(true);
  await page.goto(own.url);
  await presented(page);
  await until(page, "expect setting SoundOff 1");
  await until(page, "expect active PlayBtn true");
  await context.close();
});

test("a link opens in a new tab, cut off from the game's page, only past the grown-up check",
  { timeout: 60000 }, async () => {
  const page = await open(browser);
  await page.evaluateOnNewDocument(() => {
    window.opened = [];
    window.open = (...args) => void window.opened.push(args);
  });
  await page.goto(url);
  await presented(page);
  const click = clicker(page);
  await answerNote(page, click);
  await sleep(300);  // a moment after the note, as the tests above take
  await click("@RateUsbtn");
  await until(page, "expect active GatePanel true");
  await sleep(500);  // its keys come in
  await click("@GateKey1");  // a digit not in the answer: closed, nothing opened
  await until(page, "expect active GatePanel false");
  await click("@RateUsbtn");
  await passCheck(page, click);
  await page.waitForFunction(() => window.opened.length > 0, { timeout: 5000 })
    .catch(() => assert.fail(page.lines.slice(-4).join("\n")));
  assert.deepEqual(await page.evaluate(() => window.opened),
    [["market://details?id=house.sparkle.game", "_blank", "noopener"]]);
});

test("the running menu is drawn, not blank", { timeout: 60000 }, async () => {
  const page = await open(browser, url);
  await presented(page);
  await sleep(2500);  // the menu's buttons come in
  const shot = await picture(page);
  writeFileSync(resolve(shots, "menu.png"), shot.png);
  assert.ok(shot.colours > 200 && shot.commonest < 0.5, JSON.stringify({ ...shot, png: undefined }));
  assert.ok(page.lines.some((l) => /first frame presented \d+ ms/.test(l)));
});

test("a damaged store is kept aside and its readable entries kept, as a damaged file is", { timeout: 60000 }, async () => {
  const page = await open(browser, url);
  await presented(page);
  // A store whose settings file was cut short: one entry readable, then damage.
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile("/data/settings.json", '{\n  "LockLevel": 2,\n  "SoundOff": 1,\n  "Cons');
    FS.syncfs(false, done);
  }));
  await page.reload();
  await presented(page);
  await until(page, "expect setting LockLevel 2");
  await until(page, "expect setting SoundOff 1");
  assert.ok(page.lines.some((l) => /E settings file \/data\/settings.json is damaged/.test(l)), page.lines.join("\n"));
});

test("a file that fails to load gets a message on the page", { timeout: 60000 }, async (t) => {
  for (const [name, respond] of [
    ["core.pack", (r) => r.respond({ status: 404, body: "gone" })],
    ["game.wasm", (r) => r.abort("failed")],
  ]) {
    await t.test(name, async () => {
      const page = await open(browser);
      await page.setRequestInterception(true);
      page.on("request", (r) => (new URL(r.url()).pathname.endsWith("/" + name) ? respond(r) : r.continue()));
      await page.goto(url);
      await page.waitForFunction(() => !document.getElementById("note").hidden &&
        /cannot start/.test(document.getElementById("note").textContent), { timeout: 20000, polling: 100 });
      const text = await page.evaluate(() => document.getElementById("note").textContent);
      assert.match(text, new RegExp(name.replace(".", "\\.") + "|wasm"), text);
    });
  }
});

test("a request the network drops once is made again: the game starts, its pictures from the workers",
  { timeout: 120000 }, async (t) => {
  for (const name of ["game.wasm", "core.pack", "raster.wasm", "raster-worker.js"]) {
    await t.test(name, async () => {
      const page = await open(browser);
      await page.setRequestInterception(true);
      let dropped = false;
      page.on("request", (r) => {
        if (dropped || !new URL(r.url()).pathname.endsWith("/" + name)) return r.continue();
        dropped = true;
        r.abort("connectionreset");
      });
      await page.goto(url);
      await presented(page);
      assert.ok(dropped);
      const lines = page.lines.join("\n");
      assert.doesNotMatch(lines, /picture workers unavailable|asked for before it arrived/, lines);
      await page.browserContext().close();
    });
  }
});

test("without WebGL the page says so", { timeout: 60000 }, async () => {
  const plain = await launch(["--disable-webgl", "--disable-3d-apis"]);
  try {
    const page = await open(plain, url);
    await page.waitForFunction(() => !document.getElementById("note").hidden &&
      /WebGL/.test(document.getElementById("note").textContent), { timeout: 20000, polling: 100 });
  } finally {
    await plain.close();
  }
});

test("?start=N opens that scene; the back gesture and Escape are the back key, and the page stays", { timeout: 60000 }, async (t) => {
  for (const [name, back] of [
    ["the back gesture", (page) => page.evaluate(() => history.back())],
    ["Escape", (page) => page.keyboard.press("Escape")],
  ]) {
    await t.test(name, async () => {
      const page = await open(browser, url + "?start=1");
      await presented(page);
      await until(page, 'expect scene "1-Selection"');
      const before = page.url();
      await back(page);
      await until(page, 'expect scene "Mainmenu"');  // the selection's back goes home
      await sleep(300);
      assert.equal(page.url(), before);
      assert.equal((await check(page, 'expect scene "Mainmenu"')).ok, true);
    });
  }
});

test("a call into the code still on its way fetches it there and then, and the game plays on", { timeout: 60000 }, async () => {
  const page = await open(browser);
  await page.setRequestInterception(true);
  let held = null;
  page.on("request", (r) => {
    if (!held && new URL(r.url()).pathname.endsWith("/game.deferred.wasm")) held = r;  // the fetch behind the menu, held
    else r.continue();
  });
  await page.goto(url);
  await presented(page);
  while (!held) await sleep(50);  // behind the screens' pack
  await page.keyboard.press("Escape");  // the back key: nothing before the first room runs it
  await until(page, "expect active personalizeObjectPopUp true");
  assert.ok(page.lines.some((l) => /game\.deferred\.wasm asked for before it arrived; fetched now/.test(l)),
    page.lines.slice(-5).join("\n"));
  await held.continue();  // it arrives after all: linked once only
  await sleep(1000);
  assert.ok(!page.lines.some((l) => /pageerror|cannot start/.test(l)), page.lines.slice(-5).join("\n"));
  assert.equal((await check(page, "expect scene 0")).ok, true);
  await page.browserContext().close();
});

test("two tabs: one plays, the other shows the game open elsewhere and plays once the first closes, " +
  "with what the first saved", { timeout: 90000 }, async () => {
  const context = await browser.createBrowserContext();
  const first = await pageIn(context, url);
  await presented(first);
  const second = await pageIn(context, url);
  await second.waitForFunction(() => document.getElementById("note").dataset.elsewhere !== undefined &&
    !document.getElementById("note").hidden, { timeout: 10000 });
  await first.bringToFront();  // a tab behind draws no frames
  const click = clicker(first);
  await answerNote(first, click);
  await click("@SoundBtn");
  await until(first, "expect setting SoundOff 1");
  await sleep(500);  // the store is written behind the game
  assert.equal(await second.evaluate(() => typeof window.Module?.calledRun), "undefined", "the second tab waits");
  await first.close();
  await presented(second);
  await until(second, "expect setting SoundOff 1");
  await until(second, "expect setting Consent 1");
  await context.close();
});

test("a browser that asks for reduced motion starts with less motion chosen", { timeout: 60000 }, async () => {
  for (const [reduce, chosen] of [["reduce", 1], ["no-preference", 0]]) {
    const page = await open(browser);
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: reduce }]);
    await page.goto(url);
    await presented(page);
    await until(page, `expect setting ReducedMotion ${chosen}`);
    await page.browserContext().close();
  }
});

test("a full store: the game plays on, the corner says progress lasts this visit only, and the first save " +
  "once the store has room arrives", { timeout: 90000 }, async () => {
  const context = await browser.createBrowserContext();
  const visit = async () => {
    const page = await pageIn(context, url);
    await presented(page);
    return page;
  };
  let page = await visit();
  const click = clicker(page);
  const cdp = await page.createCDPSession();
  const quota = (size) =>
    cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(url).origin, ...(size ? { quotaSize: size } : {}) });
  await quota(1);  // before the visit's first save: the store is full from the start
  await answerNote(page, click);
  await click("@SoundBtn");
  await until(page, "expect setting SoundOff 1");
  for (let i = 0; i < 100 && !page.lines.some((l) => /storage refused them/.test(l)); ++i) await sleep(100);
  assert.ok(page.lines.some((l) => /storage refused them/.test(l)), page.lines.slice(-5).join("\n"));
  // The grown-ups' corner says so.
  await click("@GrownUpsBtn");
  await passCheck(page, click);
  await until(page, "expect active CornerVisitOnly true");
  await click("@CornerClose");
  // Room again: the copy tried again lands, and the corner no longer says it.
  await quota(null);
  for (let i = 0; i < 150 && !page.lines.some((l) => /takes them again/.test(l)); ++i) await sleep(100);
  assert.ok(page.lines.some((l) => /takes them again/.test(l)), page.lines.slice(-5).join("\n"));
  await page.close();
  page = await visit();
  await until(page, "expect setting SoundOff 1");
  await context.close();
});

test("where the browser refuses storage, the game plays and keeps its settings for the visit", { timeout: 60000 }, async () => {
  const page = await open(browser);
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  await page.goto(url);
  await presented(page);
  const click = clicker(page);
  await answerNote(page, click);
  await click("@SoundBtn");
  await until(page, "expect setting SoundOff 1");
  assert.ok(page.lines.some((l) => /they last this visit only/.test(l)), page.lines.join("\n"));
  await click("@GrownUpsBtn");
  await passCheck(page, click);
  await until(page, "expect active CornerVisitOnly true");
});
