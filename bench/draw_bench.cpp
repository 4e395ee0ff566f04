// Drawing 300 pictures on the software renderer at 1620x1080: our painter
// against the plainest SDL loop that draws the same textures at the same
// places, so that the painter's own overhead shows as a ratio.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl/sdl_painter.h"
#include "platform/backend/sdl/sdl_pictures.h"
#include "platform/log.h"

namespace spk {
namespace {

constexpr int kWidth = 1620, kHeight = 1080;
constexpr int kItems = 300;

struct Art {
    const char* path;
    float scale;  // drawn size as a share of the picture's own size
};
// Real game art at the sizes it is about drawn at (buttons, clouds, particles,
// a house, a panel), smaller and larger.
const Art kArt[] = {
    {"art/menu/cloud1.svg", 0.6f},         {"art/menu/cloud2.svg", 0.8f},
    {"art/menu/cloud3.svg", 0.5f},         {"art/menu/play_button.svg", 0.7f},
    {"art/menu/sound_on.svg", 1.0f},       {"art/menu/rate_button.svg", 0.5f},
    {"art/common/particle_star.svg", 0.75f}, {"art/common/particle_bubble.svg", 1.0f},
    {"art/common/hint_hand.svg", 0.8f},    {"art/common/home_button.svg", 0.6f},
    {"art/common/next_button.svg", 0.5f},  {"art/menu/house.svg", 0.35f},
    {"art/common/particle_dot.svg", 1.5f}, {"art/menu/privacy_button.svg", 0.8f},
};

Uint8 byte(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An SVG's bytes and its own size, read once per path.
struct SvgFile {
    std::string bytes;
    float width = 0, height = 0;
};
const SvgFile& svgFile(const std::string& path) {
    static std::map<std::string, SvgFile> files;
    SvgFile& f = files[path];
    if (f.bytes.empty()) {
        f.bytes = readAll(std::string(SPARKLE_ASSETS) + "/" + path);
        if (!svgSize(f.bytes, f.width, f.height)) std::fprintf(stderr, "no size in %s\n", path.c_str());
    }
    return f;
}

// The frame: a full-screen sky, then 300 pictures spread over the screen;
// one in eight turned, one in six tinted, one in five half transparent.
DrawList makeList() {
    DrawList dl;
    dl.screen = {kWidth, kHeight};
    DrawItem sky;
    sky.path = "art/menu/sky.svg";
    sky.center = {kWidth / 2.0f, kHeight / 2.0f};
    sky.size = {kWidth, kHeight};
    dl.items.push_back(sky);
    uint32_t rng = 12345;
    auto next = [&] { return (rng = rng * 1664525u + 1013904223u) >> 8; };
    for (int i = 1; i < kItems; ++i) {
        const Art& a = kArt[i % std::size(kArt)];
        const SvgFile& file = svgFile(a.path);
        DrawItem d;
        d.path = a.path;
        d.size = {file.width * a.scale, file.height * a.scale};
        d.center = {static_cast<float>(next() % kWidth), static_cast<float>(next() % kHeight)};
        if (i % 8 == 0) d.angle = static_cast<float>(next() % 60) - 30;
        if (i % 6 == 0) d.color = {1, 0.85f, 0.7f, 1};
        if (i % 5 == 0) d.color.a = 0.6f;
        dl.items.push_back(d);
    }
    return dl;
}

SDL_Surface* newTarget() { return SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888); }

// The same pictures drawn by hand: each rasterised once at the pixel width the
// painter's cache picks, copied at the painter's rounded place.
class BareLoop {
  public:
    struct Sprite {
        SDL_Texture* tex;
        SDL_Rect dst;
        double angle;
        SDL_Color mod;
    };

    BareLoop(const DrawList& list, Uint32 textureFormat) : list_(list) {
        surface_ = newTarget();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        std::map<std::pair<std::string, int>, SDL_Texture*> made;
        for (const DrawItem& item : list.items) {
            const SvgFile& file = svgFile(item.path);
            const std::string& bytes = file.bytes;
            const float sw = file.width, sh = file.height;
            float scale = std::max(item.size.x / sw, item.size.y / sh);
            int want = std::max(1, static_cast<int>(std::ceil(sw * scale - 0.01f)));
            SDL_Texture*& tex = made[{item.path, want}];
            if (!tex) {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
                SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, want, 0);
                SDL_RWclose(rw);
                if (textureFormat != SDL_PIXELFORMAT_UNKNOWN) {
                    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, textureFormat, 0);
                    SDL_FreeSurface(s);
                    s = c;
                }
                tex = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
                textures_.push_back(tex);
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            bool turn = std::fmod(item.angle, 360.0f) != 0;
            float w = turn ? item.size.x : static_cast<float>(tw), h = turn ? item.size.y : static_cast<float>(th);
            SDL_Rect dst{static_cast<int>(std::lround(item.center.x - w / 2)),
                         static_cast<int>(std::lround(item.center.y - h / 2)),
                         static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
            sprites_.push_back({tex, dst, item.angle,
                                {byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a)}});
        }
    }
    ~BareLoop() {
        for (auto* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void draw() {
        const Color& bg = list_.background;
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderClear(renderer_);
        for (const Sprite& s : sprites_) {
            SDL_SetTextureColorMod(s.tex, s.mod.r, s.mod.g, s.mod.b);
            SDL_SetTextureAlphaMod(s.tex, s.mod.a);
            if (s.angle == 0)
                SDL_RenderCopy(renderer_, s.tex, nullptr, &s.dst);
            else
                SDL_RenderCopyEx(renderer_, s.tex, nullptr, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer_);
    }
    SDL_Surface* surface() const { return surface_; }

  private:
    const DrawList& list_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
    std::vector<Sprite> sprites_;
};

// Our path: the painter on its own software renderer, as the off-screen
// renderer and the window without a GPU use it.
class OurPath {
  public:
    explicit OurPath(const DrawList& list) : list_(list) {
        surface_ = newTarget();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        painter_ = std::make_unique<Painter>(renderer_, SPARKLE_ASSETS);
        std::string error;
        if (!painter_->open(SPARKLE_ASSETS, error)) std::fprintf(stderr, "%s\n", error.c_str());
        // Enough frames for every raster to settle at its final width.
        for (int i = 0; i < 10; ++i) draw();
    }
    ~OurPath() {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw() {
        painter_->draw(list_);
        SDL_RenderFlush(renderer_);
    }
    SDL_Surface* surface() const { return surface_; }
    size_t textures() { return painter_->pictures().textureCount(); }

  private:
    const DrawList& list_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Painter> painter_;
};

// Share of pixels where the two pictures differ by more than a little: a
// check that the bare loop draws the same frame, not a cheaper one.
double differingPercent(SDL_Surface* a, SDL_Surface* b) {
    long differ = 0;
    for (int y = 0; y < kHeight; ++y) {
        auto* pa = reinterpret_cast<const Uint8*>(a->pixels) + y * a->pitch;
        auto* pb = reinterpret_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < kWidth * 4; x += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(pa[x + c] - pb[x + c]) > 24) {
                    ++differ;
                    break;
                }
    }
    return 100.0 * static_cast<double>(differ) / (kWidth * kHeight);
}

struct Fixture {
    DrawList list = makeList();
    OurPath ours{list};
    BareLoop bare{list, SDL_PIXELFORMAT_UNKNOWN};
    // The rasters converted to the target's own channel order, which SDL's
    // software blitter takes on a faster path than the SVG loader's order.
    BareLoop bareArgb{list, SDL_PIXELFORMAT_ARGB8888};
    double differing = 0, differingArgb = 0;
    Fixture() {
        ours.draw();
        bare.draw();
        bareArgb.draw();
        differing = differingPercent(ours.surface(), bare.surface());
        differingArgb = differingPercent(ours.surface(), bareArgb.surface());
    }
};

Fixture& fixture() {
    static Fixture* f = [] {
        Log::setSink([](const Log::Line& l) {
            if (l.level == Log::Level::Error) std::fprintf(stderr, "%s\n", Log::format(l).c_str());
        });
        return new Fixture;
    }();
    return *f;
}

void BM_DrawOurs(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.ours.draw();
    state.counters["items"] = static_cast<double>(f.list.items.size());
    state.counters["textures"] = static_cast<double>(f.ours.textures());
}
BENCHMARK(BM_DrawOurs)->Unit(benchmark::kMillisecond);

void BM_DrawBare(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.bare.draw();
    state.counters["items"] = static_cast<double>(f.list.items.size());
    state.counters["differing_pct"] = f.differing;
}
BENCHMARK(BM_DrawBare)->Unit(benchmark::kMillisecond);

void BM_DrawBareArgb(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.bareArgb.draw();
    state.counters["items"] = static_cast<double>(f.list.items.size());
    state.counters["differing_pct"] = f.differingArgb;
}
BENCHMARK(BM_DrawBareArgb)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that clock drift and a busy
// neighbour weigh on both alike; the ratio is of the summed times.
void BM_DrawOursOverBare(benchmark::State& state) {
    Fixture& f = fixture();
    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.ours.draw();
        auto t1 = Clock::now();
        f.bare.draw();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}
BENCHMARK(BM_DrawOursOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spk
