// The site's server (tools/web/serve.mjs) answers as a static host does:
// compressed bodies by Accept-Encoding, the build's copies when they are
// current, revalidation, and nothing outside the site.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { request } from "node:http";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";

const { serve } = await import(resolve(fileURLToPath(import.meta.url), "../../../tools/web/serve.mjs"));

let site, server, url, log;
const script = Buffer.from("console.log('the game');\n".repeat(200));
const wasm = Buffer.alloc(50000, 7);
const copied = Buffer.from("// the build's copy\n".repeat(50));

before(async () => {
  site = mkdtempSync(join(tmpdir(), "serve-test-"));
  writeFileSync(join(site, "index.html"), "<!doctype html><title>x</title>\n".repeat(40));
  writeFileSync(join(site, "game.js"), script);
  writeFileSync(join(site, "game.wasm"), wasm);
  writeFileSync(join(site, "icon.png"), Buffer.alloc(3000, 1));
  // game.wasm has copies of its own written after it; game.js has none.
  writeFileSync(join(site, "game.wasm.br"), brotliCompressSync(wasm));
  writeFileSync(join(site, "game.wasm.gz"), gzipSync(wasm));
  // sw.js's copy is older than sw.js: left from an earlier build.
  writeFileSync(join(site, "sw.js.br"), brotliCompressSync(copied));
  utimesSync(join(site, "sw.js.br"), new Date(2000, 0, 1), new Date(2000, 0, 1));
  writeFileSync(join(site, "sw.js"), script);
  ({ server, url, log } = await serve(site, 0));
});
after(() => {
  server?.close();
  rmSync(site, { recursive: true, force: true });
});

// A raw GET (fetch would undo the encoding): status, headers, body as sent.
function get(path, headers = {}) {
  return new Promise((ok, fail) => {
    request(url + path.replace(/^\//, ""), { headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", fail).end();
  });
}
const decode = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };

test("bodies come in the best encoding the browser takes, with the original's type", async () => {
  const cases = [
    // path, Accept-Encoding, encoding sent, type, what it decodes to
    ["game.js", "gzip, deflate, br", "br", "text/javascript; charset=utf-8", script],
    ["game.js", "gzip", "gzip", "text/javascript; charset=utf-8", script],
    ["game.js", "br;q=0, gzip", "gzip", "text/javascript; charset=utf-8", script],
    ["game.js", "", undefined, "text/javascript; charset=utf-8", script],
    ["game.js", "identity", undefined, "text/javascript; charset=utf-8", script],
    ["game.js", "*", "br", "text/javascript; charset=utf-8", script],
    ["game.wasm?v=1234", "br", "br", "application/wasm", wasm],
    ["game.wasm", "gzip", "gzip", "application/wasm", wasm],
    ["game.wasm", "", undefined, "application/wasm", wasm],
    ["", "br", "br", "text/html; charset=utf-8", null],
    ["icon.png", "br, gzip", undefined, "image/png", Buffer.alloc(3000, 1)],
    // The stale copy is passed over: sw.js itself, compressed here.
    ["sw.js", "br", "br", "text/javascript; charset=utf-8", script],
  ];
  for (const [path, accept, encoding, type, want] of cases) {
    const r = await get(path, accept ? { "accept-encoding": accept } : {});
    const what = `${path} with "${accept}"`;
    assert.equal(r.status, 200, what);
    assert.equal(r.headers["content-encoding"], encoding, what);
    assert.equal(r.headers["content-type"], type, what);
    assert.equal(r.headers.vary, "Accept-Encoding", what);
    assert.equal(Number(r.headers["content-length"]), r.body.length, what);
    const body = decode[encoding](r.body);
    if (want) assert.ok(body.equals(want), what);
    assert.doesNotMatch(r.headers["cache-control"], /no-store/, what);
  }
  // The same asked twice is compressed once and sent alike.
  const [a, b] = [await get("game.js", { "accept-encoding": "br" }), await get("game.js", { "accept-encoding": "br" })];
  assert.ok(a.body.equals(b.body));
  assert.equal(a.headers.etag, b.headers.etag);
});

test("the build's current copy is what goes out", async () => {
  writeFileSync(join(site, "page.js"), script);
  writeFileSync(join(site, "page.js.br"), brotliCompressSync(copied));  // newer than page.js
  const r = await get("page.js", { "accept-encoding": "br" });
  assert.ok(brotliDecompressSync(r.body).equals(copied));
  assert.equal(r.headers["content-type"], "text/javascript; charset=utf-8");
});

test("compressed copies are never files of their own; nothing outside the site", async () => {
  for (const path of ["game.wasm.br", "game.wasm.gz", "game.wasm.br?v=1", "../package.json", "%2e%2e/%2e%2e/etc/passwd",
    "..%2f..%2fetc%2fpasswd", "tests/scenarios/../../../etc/passwd", "missing.js"]) {
    const r = await get(path, { "accept-encoding": "br, gzip" });
    assert.equal(r.status, 404, path);
    assert.equal(r.headers["content-encoding"], undefined, path);
  }
});

test("revalidation: 304 for the representation the browser holds, 200 once it changed", async () => {
  const first = await get("game.wasm", { "accept-encoding": "br" });
  const { etag } = first.headers;
  const lastModified = first.headers["last-modified"];
  assert.ok(etag && lastModified);
  const cases = [
    // headers, status
    [{ "accept-encoding": "br", "if-none-match": etag }, 304],
    [{ "accept-encoding": "br", "if-none-match": `"other", W/${etag}` }, 304],
    // Another encoding is another body: the browser's copy does not stand for it.
    [{ "accept-encoding": "gzip", "if-none-match": etag }, 200],
    [{ "accept-encoding": "br", "if-none-match": '"other"' }, 200],
    [{ "accept-encoding": "br", "if-modified-since": lastModified }, 304],
    [{ "accept-encoding": "br", "if-modified-since": new Date(2000, 0, 1).toUTCString() }, 200],
    // If-None-Match decides when both come.
    [{ "accept-encoding": "br", "if-none-match": '"other"', "if-modified-since": lastModified }, 200],
  ];
  for (const [headers, status] of cases) {
    const r = await get("game.wasm", headers);
    assert.equal(r.status, status, JSON.stringify(headers));
    if (status === 304) {
      assert.equal(r.body.length, 0);
      assert.equal(r.headers.etag, etag);
    }
  }
  // A new build of the file (its copies too) is a new ETag.
  const newer = Buffer.alloc(50001, 8);
  writeFileSync(join(site, "game.wasm"), newer);
  writeFileSync(join(site, "game.wasm.br"), brotliCompressSync(newer));
  const again = await get("game.wasm", { "accept-encoding": "br", "if-none-match": etag });
  assert.equal(again.status, 200);
  assert.ok(brotliDecompressSync(again.body).equals(newer));
});

test("the request log has each request's file, status and the bytes sent", async () => {
  log.length = 0;
  const r = await get("game.js?v=9", { "accept-encoding": "gzip" });
  await get("nothing-here");
  await new Promise((ok) => setImmediate(ok));
  const [js, missing] = log;
  assert.deepEqual([js.path, js.status, js.encoding, js.bytes], ["/game.js", 200, "gzip", r.body.length]);
  assert.ok(js.end >= js.start);
  assert.deepEqual([missing.path, missing.status], ["/nothing-here", 404]);
});
