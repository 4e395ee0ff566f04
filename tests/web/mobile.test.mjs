// The game where it is meant to be played: on a tablet's canvas every
// animation frame is drawn, through the first launch's note, the grown-up
// check, the grown-ups' corner and into a room; a room chosen before its files have arrived waits on the
// loading screen, then plays.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  answerNote, check, countFrames, frames, launch, open, presented, sleep, startServer, pastLoading, touch, until, where,
} from "./page.mjs";

let browser, server, url;

before(async () => {
  ({ server, url } = await startServer());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

for (const [width, height] of [[1180, 820], [1024, 768]]) {
  test(`at ${width}x${height} CSS pixels, two device pixels each, by touch: every frame drawn`,
    { timeout: 180000 }, async () => {
    const page = await open(browser, null);
    await page.setViewport({ width, height, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await countFrames(page);
    await page.goto(url);
    const finger = await touch(page);
    const tap = async (target) => finger.tap(typeof target === "string" ? await where(page, target) : target);
    await presented(page);

    const phases = [];
    let last = await frames(page);
    const phase = async (name) => {
      const now = await frames(page);
      phases.push({ name, frames: now.frames - last.frames, drawn: now.drawn - last.drawn });
      last = now;
    };
    await answerNote(page, tap);
    await phase("the first launch's note");
    await tap("@GrownUpsBtn");
    await until(page, "expect active GatePanel true");
    await sleep(1000);
    await tap("@GateAnswer1");
    await tap("@GateAnswer2");
    await until(page, "expect active GrownUpsPanel true");
    await phase("the grown-up check");
    await sleep(1000);
    await tap("@CornerClose");
    await until(page, "expect active GrownUpsPanel false");
    await phase("the grown-ups' corner");
    await tap("@PlayBtn");
    await until(page, 'expect scene "1-Selection"');
    await sleep(1500);  // the fade lifts
    await tap("@LevelBtn1");
    await pastLoading(page, tap, 2, 60000);
    await until(page, 'expect text Tasktext "0/35"');
    await sleep(2000);
    await phase("into the Bedroom");

    // A frame counted just before or after a phase's end may fall either side.
    for (const p of phases) {
      assert.ok(p.frames > 10, JSON.stringify(phases));
      assert.ok(p.drawn >= p.frames - 2, `${p.name}: ${p.drawn} of ${p.frames} frames drawn; ` + JSON.stringify(phases));
    }
  });
}

test("the strip or a room chosen before its files arrive waits, on the menu or the loading screen, then plays",
  { timeout: 120000 }, async () => {
  const page = await open(browser, null);
  await page.setRequestInterception(true);
  const held = [], heldScreens = [];
  page.on("request", (r) => {
    const path = new URL(r.url()).pathname;
    if (path.endsWith("/2-bedroom.pack")) held.push(r);
    else if (path.endsWith("/screens.pack")) heldScreens.push(r);
    else r.continue();
  });
  await page.goto(url);
  const click = async (target) =>
    page.mouse.click(...Object.values(typeof target === "string" ? await where(page, target) : target));
  await presented(page, 60000);  // every request goes through the test first
  await answerNote(page, click);
  await sleep(300);
  await click("@PlayBtn");
  await sleep(1500);
  assert.equal((await check(page, 'expect scene "Mainmenu"')).ok, true);
  assert.equal(await page.evaluate(() => window.sparkle.filesReady("1-selection.json")), false);
  assert.ok(heldScreens.length > 0, "the screens' pack was asked for");
  for (const r of heldScreens) r.continue();
  await until(page, 'expect scene "1-Selection"');
  await sleep(1500);
  await click("@LevelBtn1");
  await until(page, "expect scene 6");
  await sleep(12000);  // longer than the bar takes with the files at hand
  assert.equal((await check(page, "expect scene 6")).ok, true);
  assert.equal(await page.evaluate(() => window.sparkle.filesReady("2-bedroom.json")), false);
  assert.ok(held.length > 0, "the Bedroom's pack was asked for");

  for (const r of held) r.continue();
  await pastLoading(page, click, 2);
  await until(page, 'expect text Tasktext "0/35"');
  await sleep(800);
  const item = await where(page, "@G1");
  const bin = await where(page, "3.1,-1.1");
  // As a hand drags: a moment on the item, a steady move, a moment over the bin.
  await page.mouse.move(item.x, item.y);
  await page.mouse.down();
  await sleep(100);
  for (let i = 1; i <= 12; ++i) {
    await page.mouse.move(item.x + (bin.x - item.x) * i / 12, item.y + (bin.y - item.y) * i / 12);
    await sleep(35);
  }
  await sleep(200);
  await page.mouse.up();
  await until(page, 'expect text Tasktext "1/35"', 5000);
});

test("a phone held upright shows a picture asking to turn it, gone once it is turned", { timeout: 60000 }, async () => {
  const page = await open(browser, null);
  const turn = () => page.evaluate(() => {
    const r = document.getElementById("turn").getBoundingClientRect();
    return { covers: r.width >= innerWidth && r.height >= innerHeight, words: document.getElementById("turn").textContent.trim() };
  });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.goto(url);
  await presented(page);
  assert.deepEqual(await turn(), { covers: true, words: "" });
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  assert.deepEqual(await turn(), { covers: false, words: "" });
  await page.browserContext().close();
});
