// Pictures as textures of one SDL_Renderer. SVG art is rasterised at the
// pixel size it is drawn at, so most copies are unscaled; PNG is loaded as is.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace spk {

struct RasterJob;

// One rasterisation of a picture.
struct PictureTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float scale = 1;  // texture pixels per unit of the picture's own size
};

// SVGs rasterise on the shared RasterPool's workers; their textures are made
// here, on the renderer's thread.
class PictureCache {
  public:
    // With no renderer the cache only starts rasterising (request) for a
    // cache with a renderer to adopt.
    PictureCache(SDL_Renderer* renderer, std::filesystem::path assets);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture for drawing at `width` x `height` target pixels; `sliced`
    // pictures are sized by their less stretched side so that their corners
    // keep the art's proportions. nullptr when the file is missing or
    // unreadable (logged once per path).
    // While waitForRasters is false a picture still rasterising is drawn from
    // another raster of it, or not at all (a large one soon has a quick one at
    // a quarter of its size), and at most a few megabytes of finished rasters
    // become textures per frame.
    const PictureTexture* get(const std::string& path, float width, float height, bool sliced);
    // Starts rasterising what get() with the same arguments would need, and
    // returns at once.
    void request(const std::string& path, float width, float height, bool sliced);
    // Takes over the pictures `early` has loaded and started rasterising.
    void adopt(PictureCache&& early);

    // Whether get() with the same arguments would give a texture (of some
    // size) without waiting; starts rasterising it if not.
    bool ready(const std::string& path, float width, float height, bool sliced);

    bool waitForRasters = true;
    // The screen's pixel size: no raster is made larger than its longer side.
    void setScreen(int width, int height) { mostSide_ = std::max({width, height, 1}); }

    // Marks the end of a frame: drops rasters superseded or long off screen,
    // and gives back textures off screen beyond a few megabytes.
    void endFrame();
    // Forgets every texture (the renderer lost them) but keeps the files.
    void dropTextures();

    size_t textureCount() const;
    size_t textureBytes() const { return bytes_; }

  private:
    struct Raster {
        PictureTexture pic;
        int sizeClass = 0;
        uint64_t lastUsed = 0;
        int settleWidth = 0;  // a width asked for again and again in this class
        int settleFrames = 0;
    };
    struct Source {
        bool failed = false;
        bool svg = false;
        // The SVG file, kept to rasterise again at other sizes; shared with
        // the jobs rasterising it.
        std::shared_ptr<const std::string> bytes;
        float width = 0, height = 0;  // the picture's own size
        std::vector<Raster> rasters;
        std::vector<std::shared_ptr<RasterJob>> pending;  // rasters on their way
    };

    Source* find(const std::string& path);
    Source& load(const std::string& path);
    int wantedWidth(const Source& s, float width, float height, bool sliced) const;
    std::shared_ptr<RasterJob> start(Source& s, int width, bool urgent = false);
    void startFirst(Source& s, int width);
    Raster* finish(const std::string& path, Source& s, const std::shared_ptr<RasterJob>& job);
    bool collect(const std::string& path, Source& s);
    Raster* make(const std::string& path, Source& s, int width);
    static size_t bytesOf(const Raster& r);
    void destroy(Raster& r);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    std::unordered_map<std::string, Source> sources_;
    int maxTexture_ = 8192;
    int mostSide_ = 8192;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t uploaded_ = 0;  // bytes of textures made this frame
};

// The own size of an SVG from its root element (width/height, else the
// viewBox); false when the file does not say it in plain pixels.
bool svgSize(const std::string& svg, float& width, float& height);

// Whether `path` ends in `ext` (lower case, with its dot), in any case.
bool hasExtension(const std::string& path, std::string_view ext);

// Loads each picture once and returns one line per picture that is missing or
// unreadable, naming the file; empty when all are fine.
std::vector<std::string> checkPictures(const std::filesystem::path& assets,
                                       const std::vector<std::string>& paths);

}  // namespace spk
