// The browser version's figures, in headless Chromium on this machine
// (software WebGL): the site's size gzipped, navigation to the first menu
// frame, and the longest gap between frames while the whole game's scenario
// plays in the page at real speed. For reading, never pass/fail.
//
//   node tools/web/bench.mjs [RUNS]
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { resolve } from "node:path";
import { launch, open, presented, site, startServer } from "../../tests/web/page.mjs";

const runs = Number(process.argv[2] || 5);
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

// The build's .gz and .br copies are other forms of the files, not more of them.
let raw = 0, packed = 0, brotli = 0;
const sizes = [];
for (const f of readdirSync(site).filter((f) => !/\.(gz|br)$/.test(f)).sort()) {
  const body = readFileSync(resolve(site, f));
  const gz = gzipSync(body, { level: 9 }).length;
  raw += body.length;
  packed += gz;
  brotli += existsSync(resolve(site, f + ".br")) ? statSync(resolve(site, f + ".br")).size : gz;
  sizes.push(`${f} ${kib(gz)}`);
}
console.log(`site: ${kib(raw)}, gzipped ${kib(packed)} (${(packed / 1048576).toFixed(2)} MB; ${sizes.join(", ")})`);
console.log(`site as a browser taking brotli gets it (the build's .br copies; gzip where there is none): ${kib(brotli)}`);

const { server, url } = await startServer();
const browser = await launch();
try {
  const firsts = [];
  for (let i = 0; i < runs; ++i) {
    const page = await open(browser, url);
    await presented(page);
    const line = page.lines.find((l) => /first frame presented \d+ ms/.test(l));
    firsts.push(Number(/presented (\d+) ms/.exec(line)[1]));
    await page.browserContext().close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`navigation to the first menu frame: median ${firsts[runs >> 1]} ms, min ${firsts[0]} ms (all: ${firsts.join(" ")})`);

  const page = await open(browser, url + "?scenario=tests/scenarios/game/whole_game.scn&speed=real");
  await page.waitForFunction(() => document.body.dataset.verdict, { timeout: 900000, polling: 500 });
  const report = page.lines.find((l) => l.startsWith("page frames:"));
  const verdict = await page.evaluate(() => document.body.dataset.verdict);
  console.log(`the whole game at real speed (${verdict}): ${report || "no frame report"}`);
} finally {
  await browser.close();
  server.close();
}
