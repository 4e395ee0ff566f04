// Serves the built site on 127.0.0.1 as a static host does: compressed
// bodies for browsers that take them (FILE.br / FILE.gz beside the file when
// the build wrote them, else compressed here once and kept in memory), with
// ETag and Last-Modified for revalidation. Also the project's scenario files
// under /tests/scenarios/ (the page's ?scenario= interface) and the
// benchmarks' under /bench/.
//
//   node tools/web/serve.mjs SITE [PORT] [--link DELAY_MS,KBIT_S]
//       PORT 0: any free port; --link: a slow link, as serve()'s `link`
//
// Prints "serving SITE at http://127.0.0.1:PORT/" once listening. Imported,
// serve(site, port, {link}) resolves to {server, url, log}: `link`
// ({delayMs, bitsPerSecond}) waits delayMs before each response starts and
// caps the bytes of all responses in flight together at bitsPerSecond;
// `log` holds one entry a request, {path, status, encoding, bytes, start,
// end}, times in ms of performance.now() in this process, bytes counting up
// while the body goes out.
import { createServer } from "node:http";
import { once } from "node:events";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { brotliCompress, constants as zlib, gzip } from "node:zlib";

const project = resolve(fileURLToPath(import.meta.url), "../../..");
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".pack": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".scn": "text/plain; charset=utf-8",
};
// Pictures are compressed already; everything else the site holds shrinks.
const compressible = (file) => extname(file) !== ".png";

// Compressing here is what a host does on the fly: quick settings. The
// build's own copies (tools/web/compress.mjs) are the thorough ones.
const encoders = {
  br: { suffix: ".br", run: promisify(brotliCompress), options: { params: { [zlib.BROTLI_PARAM_QUALITY]: 5 } } },
  gzip: { suffix: ".gz", run: promisify(gzip), options: { level: 6 } },
};

// The file under `root` that a URL path names, or null when it would leave it.
function within(root, urlPath) {
  const file = normalize(join(root, urlPath));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// The encoding to send for an Accept-Encoding header: br before gzip, as
// browsers take both; null for the file as it is.
export function chooseEncoding(header) {
  const q = new Map();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.split(";").map((s) => s.trim());
    if (!name) continue;
    const weight = params.map((p) => /^q=([0-9.]+)$/i.exec(p)).find(Boolean);
    q.set(name.toLowerCase(), weight ? Number(weight[1]) : 1);
  }
  const takes = (e) => (q.has(e) ? q.get(e) : (q.get("*") ?? 0)) > 0;
  return ["br", "gzip"].find(takes) ?? null;
}

const statOrNull = (file) => stat(file).catch(() => null);
const tag = (s, extra = "") => `"${s.size.toString(16)}-${Math.floor(s.mtimeMs).toString(16)}${extra}"`;

// If-None-Match first; If-Modified-Since only without it (as HTTP says).
function fresh(req, etag, mtimeMs) {
  const inm = req.headers["if-none-match"];
  if (inm) return inm.split(",").some((t) => t.trim() === "*" || t.trim().replace(/^W\//, "") === etag);
  const ims = Date.parse(req.headers["if-modified-since"] || "");
  return !Number.isNaN(ims) && Math.floor(mtimeMs / 1000) * 1000 <= ims;
}

// A token bucket shared by every response: bytes go out in chunks, each
// waiting its turn, so responses in flight share the rate between them.
export const kChunk = 4096;
function bucket(bitsPerSecond) {
  const perMs = bitsPerSecond / 8 / 1000;
  let tokens = kChunk, stamp = performance.now(), timer = null;
  const waiting = [];
  function pump() {
    timer = null;
    const now = performance.now();
    tokens = Math.min(kChunk, tokens + (now - stamp) * perMs);  // no burst beyond one chunk
    stamp = now;
    while (waiting.length && tokens >= waiting[0].n) {
      const w = waiting.shift();
      tokens -= w.n;
      w.ok();
    }
    if (waiting.length) timer = setTimeout(pump, Math.max(1, (waiting[0].n - tokens) / perMs));
  }
  return (n) => new Promise((ok) => {
    waiting.push({ n, ok });
    if (!timer) pump();
  });
}

export function serve(site, port = 0, { link } = {}) {
  const roots = [
    ["/tests/scenarios/", resolve(project, "tests/scenarios")],
    ["/bench/", resolve(project, "bench")],
    ["/", resolve(site)],
  ];
  const delayMs = link?.delayMs || 0;
  const take = link?.bitsPerSecond ? bucket(link.bitsPerSecond) : null;
  const log = [];
  const made = new Map();  // "file|encoding" -> {etag, body} compressed here

  // What to send for a file: its body, the encoding, the ETag.
  async function representation(file, info, encoding) {
    if (!encoding || !compressible(file)) return { body: await readFile(file), encoding: null, etag: tag(info) };
    const { suffix, run, options } = encoders[encoding];
    const beside = await statOrNull(file + suffix);
    // A copy older than its file is from an earlier build: not that file any more.
    if (beside?.isFile() && beside.mtimeMs >= info.mtimeMs)
      return { body: await readFile(file + suffix), encoding, etag: tag(beside, "-" + encoding) };
    const etag = tag(info, "-" + encoding + "-here");
    const key = file + "|" + encoding;
    let kept = made.get(key);
    if (!kept || kept.etag !== etag) {
      kept = { etag, body: readFile(file).then((b) => run(b, options)) };
      made.set(key, kept);
    }
    return { body: await kept.body, encoding, etag };
  }

  async function send(res, entry, body) {
    let aborted = false;
    res.once("close", () => { aborted = !res.writableFinished; });
    for (let at = 0; at < body.length && !aborted;) {
      const piece = body.subarray(at, at + (take ? kChunk : body.length));
      if (take) await take(piece.length);
      if (aborted) break;
      at += piece.length;
      entry.bytes += piece.length;
      if (!res.write(piece)) await Promise.race([once(res, "drain"), once(res, "close")]);
    }
    res.end();
  }

  async function answer(req, res) {
    const entry = { path: req.url, status: 0, encoding: null, bytes: 0, start: performance.now(), end: 0 };
    log.push(entry);
    res.once("close", () => { entry.end = performance.now(); });
    if (delayMs) await new Promise((r) => setTimeout(r, delayMs));
    const reply = (status, headers, body) => {
      entry.status = status;
      res.writeHead(status, headers);
      if (!body || req.method === "HEAD") return res.end();
      return send(res, entry, body);
    };
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);  // the query names no other file
    } catch {
      return reply(400, {});
    }
    entry.path = path;
    const notFound = () => reply(404, { "Content-Type": "text/plain; charset=utf-8" }, Buffer.from("not found\n"));
    const [prefix, root] = roots.find(([p]) => path.startsWith(p));
    let file = within(root, path.slice(prefix.length - 1));
    if (!file) return notFound();
    let info = await statOrNull(file);
    if (info?.isDirectory()) info = await statOrNull((file = join(file, "index.html")));
    if (!info?.isFile()) return notFound();
    // A compressed copy is another form of its file, not a file of the site.
    const base = /\.(br|gz)$/.exec(file) && (await statOrNull(file.slice(0, -3)));
    if (base?.isFile()) return notFound();

    const accepts = compressible(file) ? chooseEncoding(req.headers["accept-encoding"]) : null;
    const { body, encoding, etag } = await representation(file, info, accepts);
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      // Revalidated on every use (the service worker keeps the offline copy),
      // but the browser's cache may keep them.
      "Cache-Control": "no-cache",
      "Last-Modified": new Date(info.mtimeMs).toUTCString(),
      ETag: etag,
      Vary: "Accept-Encoding",
    };
    if (fresh(req, etag, info.mtimeMs)) return reply(304, headers);
    entry.encoding = encoding;
    if (encoding) headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = body.length;
    return reply(200, headers, body);
  }

  const server = createServer((req, res) =>
    answer(req, res).catch((e) => {
      if (!res.headersSent) res.writeHead(500, { "Content-Type": "text/plain; charset=utf-8" });
      res.end(String(e) + "\n");
    }));
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({ server, log, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const at = args.indexOf("--link");
  let link;
  if (at >= 0) {
    const [delayMs, kbit] = args.splice(at, 2)[1].split(",").map(Number);
    link = { delayMs, bitsPerSecond: kbit * 1000 };
  }
  const [site, port = "8080"] = args;
  const { url } = await serve(site, Number(port), { link });
  console.log(`serving ${site} at ${url}` + (link ? ` (${link.delayMs} ms before each response, ${link.bitsPerSecond / 1000} kbit/s shared)` : ""));
  console.log("open it in a browser; Ctrl+C stops");
}
