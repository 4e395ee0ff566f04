// Writes FILE.gz and FILE.br beside each of the site's compressible files,
// at the strongest settings, for a static host (and tools/web/serve.mjs) to
// send to browsers that take them instead of compressing on every request.
//
//   node tools/web/compress.mjs SITE
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { promisify } from "node:util";
import { brotliCompress, constants as zlib, gzip } from "node:zlib";

const kinds = new Set([".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".pack"]);
const brotli = promisify(brotliCompress), gz = promisify(gzip);

const site = process.argv[2];
if (!site) {
  console.error("usage: node tools/web/compress.mjs SITE");
  process.exit(2);
}
let raw = 0, gzipped = 0, brotlied = 0;
for (const name of readdirSync(site).sort()) {
  const file = join(site, name);
  if (!kinds.has(extname(name)) || !statSync(file).isFile()) continue;
  const body = readFileSync(file);
  const [g, b] = await Promise.all([
    gz(body, { level: 9 }),
    brotli(body, {
      params: {
        [zlib.BROTLI_PARAM_QUALITY]: 11,
        [zlib.BROTLI_PARAM_SIZE_HINT]: body.length,
        [zlib.BROTLI_PARAM_MODE]: /\.(html|js|json|webmanifest)$/.test(name) ? zlib.BROTLI_MODE_TEXT : zlib.BROTLI_MODE_GENERIC,
      },
    }),
  ]);
  writeFileSync(file + ".gz", g);
  writeFileSync(file + ".br", b);
  raw += body.length, gzipped += g.length, brotlied += b.length;
}
const kib = (n) => `${Math.round(n / 1024)} KiB`;
console.log(`compressed: ${kib(raw)} -> gzip ${kib(gzipped)}, brotli ${kib(brotlied)}`);
