// Screenshots without a display: SDL's software renderer drawing into a
// plain surface needs no video driver at all.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_painter.h"

namespace spk {
namespace {

// Holds the surface and renderer from construction on, so the factory below need not free them
// once this object exists. Drawing goes through the painter into the renderer, and the renderer
// writes into the surface.
class OffscreenRenderer final : public Renderer {
  public:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                      const std::filesystem::path& assets)
        : surface_(surface),
          renderer_(renderer),
          painter_(std::make_unique<Painter>(renderer, assets)) {}

    // Teardown runs against the order of creation: the renderer draws into the surface, so the
    // surface goes last.
    ~OffscreenRenderer() override {
        painter_.reset();  // its textures belong to the renderer
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    bool open(const std::filesystem::path& assets, std::string& error) {
        return painter_->open(assets, error);
    }

    void draw(const DrawList& list) override {
        painter_->draw(list);
        // SDL may queue render commands, and savePng() reads the surface directly, so the queue
        // has to be carried out first.
        SDL_RenderFlush(renderer_);
    }

    bool savePng(const std::string& path, std::string& error) override {
        return writePng(surface_, path, error);
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace

std::unique_ptr<Renderer> makeOffscreenRenderer(const std::filesystem::path& assets, Vec2 size,
                                                std::string& error) {
    // The size is rounded before it is checked, so a side of 0.4 becomes 0 and is refused.
    int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        error =
            "off-screen size " + std::to_string(w) + "x" + std::to_string(h) + " is not drawable";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        error = std::string("cannot make an off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto r = std::make_unique<OffscreenRenderer>(surface, renderer, assets);
    // Returning here destroys `r`, whose destructor frees the renderer and the surface.
    if (!r->open(assets, error)) return nullptr;
    return r;
}

}  // namespace spk
