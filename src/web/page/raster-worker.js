// One of the page's picture workers: an SVG rasterised at a width by the
// game's own reader, off the page's main thread. The build puts the reader
// (raster.js, SparkleRaster) above this.
// Takes first {code}, the reader's compiled raster.wasm; then jobs {id, svg
// (bytes), width}, answered {id, width, height, pixels (RGBA)}, a size of 0
// when the file reads as no picture, or {id, lost} when the reader itself
// broke (the page then leaves pictures to the game).
"use strict";
let reader;

onmessage = async ({ data: { code, id, svg, width } }) => {
  if (code) {
    reader = new Promise((ok, fail) => SparkleRaster({
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(code, imports).then((instance) => done(instance, code), fail);
        return {};
      },
    }).then(ok, fail));
    reader.catch(() => {});  // reported with the first job
    return;
  }
  let m;
  try {
    m = await reader;
  } catch (e) {
    return postMessage({ id, lost: String(e) });
  }
  const text = m._malloc(svg.length + 1), size = m._malloc(8);
  m.HEAPU8.set(svg, text);
  m.HEAPU8[text + svg.length] = 0;
  let at;
  try {
    at = m._raster(text, width, size);
  } catch (e) {  // out of memory: the module is done for
    return postMessage({ id, lost: String(e) });
  }
  const w = at ? m.HEAP32[size >> 2] : 0, h = at ? m.HEAP32[(size >> 2) + 1] : 0;
  const pixels = m.HEAPU8.slice(at, at + w * h * 4);
  m._free(at);
  m._free(text);
  m._free(size);
  postMessage({ id, width: w, height: h, pixels }, [pixels.buffer]);
};
