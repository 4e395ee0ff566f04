// Serves the built site on 127.0.0.1, and the project's scenario files under
// /tests/scenarios/ for the page's ?scenario= interface.
//
//   node tools/web/serve.mjs SITE [PORT]     PORT 0: any free port
//
// Prints "serving SITE at http://127.0.0.1:PORT/" once listening. Imported,
// serve(site, port) resolves to the running server and its address.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const project = resolve(fileURLToPath(import.meta.url), "../../..");
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".scn": "text/plain; charset=utf-8",
};

// The file under `root` that a URL path names, or null when it would leave it.
function within(root, urlPath) {
  const file = normalize(join(root, urlPath));
  return file === root || file.startsWith(root + sep) ? file : null;
}

export function serve(site, port = 0) {
  const roots = [["/tests/scenarios/", resolve(project, "tests/scenarios")], ["/", resolve(site)]];
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const [prefix, root] = roots.find(([p]) => path.startsWith(p));
    let file = within(root, path.slice(prefix.length - 1));
    try {
      if (file && (await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = file ? await readFile(file) : null;
      if (!body) throw new Error("outside");
      res.writeHead(200, {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        // The service worker keeps the files; the browser's own cache need not.
        "Cache-Control": "no-cache",
      });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = "8080"] = process.argv.slice(2);
  const { url } = await serve(site, Number(port));
  console.log(`serving ${site} at ${url}`);
  console.log("open it in a browser; Ctrl+C stops");
}
