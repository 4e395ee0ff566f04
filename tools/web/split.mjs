// Splits the game's wasm in two: what a visit runs before its first room
// (game.wasm, fetched before the first frame) and the rest
// (game.deferred.wasm, fetched behind the menu; sparkle.js). emcc writes
// game.wasm instrumented under -sSPLIT_MODULE and the module itself beside it
// as game.wasm.orig; this plays two visits on the instrumented one in
// headless Chromium, takes the functions they called, and splits the module
// with binaryen's wasm-split:
//   1. a first launch, by mouse: the privacy note answered, the grown-up
//      check opened and closed;
//   2. a later visit, by touch: the menu, the level strip slid along and
//      back, the Bedroom chosen, the loading screen.
//
//   node tools/web/split.mjs SITE ORIGINAL
//
// SITE: the site put together with the instrumented game.wasm (its page may
// carry any version), which is replaced; ORIGINAL: game.wasm.orig.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, presented, sleep, touch, until, where } from "../../tests/web/page.mjs";
import { serve } from "./serve.mjs";

const [site, original] = process.argv.slice(2);
const dir = mkdtempSync(join(tmpdir(), "sparkle-split-"));
const wasmSplit = (...args) => execFileSync("wasm-split", ["--quiet", "--mvp-features", "--enable-mutable-globals",
  "--enable-sign-ext", "--enable-exception-handling", ...args], { stdio: "inherit" });

// The instrumented module is whole: the part the page links in behind it is empty.
writeFileSync(join(site, "game.deferred.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
const { server, url } = await serve(site, 0);
const browser = await launch();
const context = await browser.createBrowserContext();
const profiles = [];
async function visit(viewport, play) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  // The packs behind the menu never come, but for the screens' it opens: what
  // their files set going (the sounds' decoding, the rooms) runs only once
  // they have, by when the rest of the code is linked in, since it comes first.
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    const file = new URL(r.url()).pathname.slice(1);
    if (!(file.endsWith(".pack") && !["core.pack", "screens.pack"].includes(file))) r.continue();
  });
  await page.setViewport(viewport);
  try {
    await page.goto(url);
    await presented(page, 60000);
    await play(page);
  } catch (e) {
    throw new Error(`the visit to split the code by failed: ${e.message}; the page said:\n${lines.join("\n")}`);
  }
  // The instrumented module writes which functions ran into memory it is given.
  const profile = join(dir, `profile-${profiles.length}`);
  writeFileSync(profile, Buffer.from(await page.evaluate(() => {
    const size = 1 << 20, at = Module._malloc(size);
    return Array.from(Module.HEAPU8.subarray(at, at + Module.asm.__write_profile(at, size)));
  })));
  profiles.push(profile);
  await page.close();
}
const click = async (page, name) => page.mouse.click(...Object.values(await where(page, "@" + name)));
try {
  await visit({ width: 1280, height: 800 }, async (page) => {
    await until(page, "expect active personalizeObjectPopUp true");
    await click(page, "PrivacyPolicyPopUpButtonPressed");
    await until(page, "expect active PlayBtn true");
    await click(page, "RateUsbtn");
    await until(page, "expect active GatePanel true");
    await click(page, "CloseGate");
    await until(page, "expect active GatePanel false");
    await sleep(500);  // the store is written behind the game
  });
  await visit({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, async (page) => {
    const finger = await touch(page);
    const tap = async (name) => finger.tap(await where(page, "@" + name));
    await until(page, "expect interactable PlayBtn true");
    await sleep(1500);  // the menu's buttons come in
    await tap("PlayBtn");
    await until(page, 'expect scene "1-Selection"');
    await sleep(1000);
    for (const name of ["NextBtn", "PreviousBtn", "LevelBtn1"]) {
      await tap(name);
      await sleep(500);
    }
    await until(page, "expect scene 6");
    await sleep(1000);
  });
  const merged = join(dir, "profile");
  wasmSplit("--merge-profiles", ...profiles, "-o", merged);
  wasmSplit("--split", `--profile=${merged}`, original,
    "-o1", join(site, "game.wasm"), "-o2", join(site, "game.deferred.wasm"));
} finally {
  await browser.close();
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
