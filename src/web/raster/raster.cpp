// The page's picture workers' rasteriser (src/web/page/raster-worker.js): an
// SVG at a width, by the same reader the game's own thread uses (SDL_image's
// nanosvg, read from its source), so a picture looks the same either way.
#include <emscripten.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "web/raster/color_scan.h"

// SDL_image's copy of the reader leaves the C library to its includer; its
// colours it reads with colorScan, not the C library's scanf.
#define sscanf spk::colorScan
#define SDLCALL
#define NANOSVG_IMPLEMENTATION
#include "nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvgrast.h"

extern "C" {

// Rasterises the NUL-terminated `svg` (read in place) at `width` pixels (0:
// its own size), as IMG_LoadSizedSVG_RW does. Returns RGBA rows of
// size[0] * 4 bytes, size[0] x size[1], to be freed by the caller; nullptr
// when the file reads as no picture.
EMSCRIPTEN_KEEPALIVE unsigned char* raster(char* svg, int width, int* size) {
    NSVGimage* image = nsvgParse(svg, "px", 96.0f);
    if (!image || image->width <= 0 || image->height <= 0) {
        if (image) nsvgDelete(image);
        return nullptr;
    }
    float scale = width > 0 ? width / image->width : 1.0f;
    size[0] = static_cast<int>(std::ceil(image->width * scale));
    size[1] = static_cast<int>(std::ceil(image->height * scale));
    auto* pixels = static_cast<unsigned char*>(std::calloc(size_t(size[0]) * size[1], 4));
    NSVGrasterizer* r = pixels ? nsvgCreateRasterizer() : nullptr;
    if (r) nsvgRasterize(r, image, 0, 0, scale, pixels, size[0], size[1], size[0] * 4);
    else std::free(pixels), pixels = nullptr;
    if (r) nsvgDeleteRasterizer(r);
    nsvgDelete(image);
    return pixels;
}

}  // extern "C"
