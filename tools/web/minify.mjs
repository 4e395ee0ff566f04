// Minifies the page's scripts in place (emscripten's glue leaves its names
// whole): a fifth less to send before the first frame. Names a page or the
// game reaches from outside a script (Module, FS, window.sparkle, ...) are
// properties or top-level names, which stay as they are.
//
//   node tools/web/minify.mjs FILE.js...
import { readFile, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

const project = resolve(fileURLToPath(import.meta.url), "../../..");
const { minify } = createRequire(resolve(project, "build/web-node") + "/")("terser");

for (const file of process.argv.slice(2)) {
  const { code } = await minify(await readFile(file, "utf8"), { compress: { passes: 2 }, mangle: true });
  await writeFile(file, code);
}
