#include "platform/backend/sdl/sdl_pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/backend/sdl/sdl_raster_pool.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace spk {
namespace {

// Rasters are shared by drawn widths within one class of this many pixels,
// so a tween changing a picture's scale a little does not rasterise it anew
// every frame.
constexpr int kClassWidth = 16;
// A width asked for this many times running gets a raster of its own, so a
// picture that settles at a size is copied unscaled again.
constexpr int kSettleFrames = 6;
// Every so often, rasters of a picture superseded by another raster of it
// and not drawn for a while are dropped (the leftovers of tweens and resizes).
constexpr uint64_t kSweepEvery = 60;
constexpr uint64_t kStaleFrames = 60;
// Beyond what the last frame drew, at most this much texture memory stays
// for pictures off screen (a dialog closed, sparkles gone, the scene left
// behind), the least recently drawn kept; the rest is given back. Coming
// back rasterises again on the workers, under the fade.
constexpr size_t kOffScreenBytes = size_t{6} << 20;
// When not waiting, at most this many bytes of finished rasters go up into
// textures in one frame (a large one in bands over several frames): a few
// milliseconds of copying on a slow phone, the rest in the next frames.
constexpr size_t kUploadBytes = size_t{2} << 20;
// A picture at least this wide, with no raster yet, first gets a quick one at
// a quarter of its width: a sixteenth of the pixels, there in a fraction of
// the time, drawn until the sharp one arrives.
constexpr int kQuickWidth = 384;

int classOf(int width) {
    return (width + kClassWidth - 1) / kClassWidth;
}

bool isSvg(const std::string& path) { return hasExtension(path, ".svg"); }

// The file's bytes, or an error line naming it.
bool readFile(const fs::path& assets, const std::string& path, std::string& bytes,
              std::string& error) {
    fs::path file = assets / path;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "picture missing: " + path + " (no readable file " + file.string() + ")";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string unreadable(const std::string& path, const char* why) {
    return "picture unreadable: " + path + " (" + why + ")";
}

// SVG reading is lenient: anything without a root element or that gives an
// empty picture counts as unreadable.
SDL_Surface* decode(const std::string& path, const std::string& bytes, std::string& error) {
    SDL_Surface* s = nullptr;
    if (isSvg(path)) {
        if (bytes.find("<svg") == std::string::npos) {
            error = unreadable(path, "no <svg> element");
            return nullptr;
        }
        s = rasteriseSvg(bytes, 0);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
    if (!s)
        error = unreadable(path, IMG_GetError());
    else if (s->w <= 0 || s->h <= 0) {
        SDL_FreeSurface(s);
        s = nullptr;
        error = unreadable(path, "empty picture");
    }
    return s;
}

std::string_view trim(std::string_view v) {
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return v;
}

// The number at the start of `v` (what std::from_chars does for floats, which
// not every standard library has); false when there is none. `end` is past it.
bool number(std::string_view v, float& out, const char*& end) {
    std::string text(v.substr(0, 64));
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* stop = nullptr;
    out = std::strtof(text.c_str(), &stop);
    end = v.data() + (stop - text.c_str());
    return stop != text.c_str() && std::isfinite(out);
}

// A length in plain pixels ("40" or "40px").
bool pixels(std::string_view v, float& out) {
    v = trim(v);
    const char* end = nullptr;
    if (!number(v, out, end)) return false;
    std::string_view unit = trim(std::string_view(end, v.data() + v.size() - end));
    return (unit.empty() || unit == "px") && out > 0;
}

}  // namespace

bool hasExtension(const std::string& path, std::string_view ext) {
    if (path.size() < ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - ext.size() + i])) != ext[i]) return false;
    return true;
}

bool svgSize(const std::string& svg, float& width, float& height) {
    size_t at = svg.find("<svg");
    if (at == std::string::npos) return false;
    size_t close = svg.find('>', at);
    if (close == std::string::npos) return false;
    std::string_view tag(svg.data() + at + 4, close - at - 4);
    std::string_view w, h, viewBox;
    auto space = [&](size_t i) { return std::isspace(static_cast<unsigned char>(tag[i])); };
    size_t i = 0, n = tag.size();
    while (i < n) {
        while (i < n && space(i)) ++i;
        size_t nameStart = i;
        while (i < n && tag[i] != '=' && !space(i)) ++i;
        std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < n && space(i)) ++i;
        if (i >= n || tag[i] != '=') {
            ++i;
            continue;
        }
        ++i;
        while (i < n && space(i)) ++i;
        if (i >= n || (tag[i] != '"' && tag[i] != '\'')) continue;
        char quote = tag[i++];
        size_t valueStart = i;
        while (i < n && tag[i] != quote) ++i;
        std::string_view value = tag.substr(valueStart, i - valueStart);
        ++i;
        if (name == "width")
            w = value;
        else if (name == "height")
            h = value;
        else if (name == "viewBox")
            viewBox = value;
    }
    if (!w.empty() || !h.empty()) return pixels(w, width) && pixels(h, height);
    float box[4];
    const char* p = viewBox.data();
    const char* end = p + viewBox.size();
    for (float& v : box) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!number(std::string_view(p, end - p), v, p)) return false;
    }
    width = box[2];
    height = box[3];
    return width > 0 && height > 0;
}

std::vector<std::string> checkPictures(const fs::path& assets,
                                       const std::vector<std::string>& paths) {
    std::vector<std::string> problems;
    for (auto& path : paths) {
        std::string bytes, error;
        if (!readFile(assets, path, bytes, error)) {
            problems.push_back(error);
            continue;
        }
        if (SDL_Surface* s = decode(path, bytes, error))
            SDL_FreeSurface(s);
        else
            problems.push_back(error);
    }
    return problems;
}

PictureCache::PictureCache(SDL_Renderer* renderer, fs::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
}

PictureCache::~PictureCache() {
    dropTextures();
}

size_t PictureCache::bytesOf(const Raster& r) {
    return size_t(r.pic.width) * size_t(r.pic.height) * 4;
}

void PictureCache::destroy(Raster& r) {
    if (r.pic.texture) SDL_DestroyTexture(r.pic.texture);
    bytes_ -= bytesOf(r);
    r.pic.texture = nullptr;
}

void PictureCache::dropTextures() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        for (auto& r : it->second.rasters) destroy(r);
        it->second.rasters.clear();
        for (auto& job : it->second.pending)
            if (job->texture) SDL_DestroyTexture(std::exchange(job->texture, nullptr)), job->uploadedRows = 0;
        // A PNG keeps nothing but its texture: read it again when next drawn.
        if (!it->second.svg && !it->second.failed)
            it = sources_.erase(it);
        else
            ++it;
    }
}

size_t PictureCache::textureCount() const {
    size_t n = 0;
    for (auto& [path, s] : sources_) n += s.rasters.size();
    return n;
}

PictureCache::Source& PictureCache::load(const std::string& path) {
    Source& s = sources_[path];
    s.svg = isSvg(path);
    std::string error;
    auto fail = [&]() -> Source& {
        Log::error(error);
        s.failed = true;
        s.bytes.reset();
        return s;
    };
    auto bytes = std::make_shared<std::string>();
    if (!readFile(assets_, path, *bytes, error)) return fail();
    s.bytes = bytes;
    if (s.svg && svgSize(*bytes, s.width, s.height)) return s;
    // A PNG, or an SVG whose size is not written in plain pixels: decode it
    // whole, which also tells its size.
    SDL_Surface* surface = decode(path, *bytes, error);
    if (!surface) return fail();
    s.width = static_cast<float>(surface->w);
    s.height = static_cast<float>(surface->h);
    if (!s.svg) {
        s.bytes.reset();
        Raster r;
        r.pic = {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, 1};
        r.lastUsed = frame_;
        SDL_FreeSurface(surface);
        if (!r.pic.texture) {
            error = unreadable(path, SDL_GetError());
            return fail();
        }
        SDL_SetTextureBlendMode(r.pic.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(r.pic.texture, SDL_ScaleModeLinear);
        bytes_ += bytesOf(r);
        s.rasters.push_back(r);
    } else {
        SDL_FreeSurface(surface);
    }
    return s;
}

PictureCache::Source* PictureCache::find(const std::string& path) {
    auto it = sources_.find(path);
    if (it == sources_.end()) return nullptr;
    if (!it->second.svg && !it->second.failed && it->second.rasters.empty()) {
        sources_.erase(it);  // its texture went to make room: read it again
        return nullptr;
    }
    return &it->second;
}

int PictureCache::wantedWidth(const Source& s, float width, float height, bool sliced) const {
    float sx = width / s.width, sy = height / s.height;
    float scale = sliced ? std::min(sx, sy) : std::max(sx, sy);
    // Neither side beyond the texture limit, nor far beyond the screen's
    // longer side: a backdrop's bleed for 21:9 reaches 14/9 of a 4:3
    // screen's width and is rasterised whole; anything drawn larger is
    // scaled up from a raster of that size.
    constexpr float kBleedReach = 14.0f / 9;
    int most = std::min(maxTexture_, static_cast<int>(mostSide_ * kBleedReach));
    int widest = std::max(1, std::min(most, static_cast<int>(most * s.width / s.height)));
    return std::clamp(static_cast<int>(std::ceil(s.width * scale - 0.01f)), 1, widest);
}

std::shared_ptr<RasterJob> PictureCache::start(Source& s, int width, bool urgent) {
    for (auto& job : s.pending)
        if (job->width == width) return job;
    return s.pending.emplace_back(RasterPool::shared().submit(s.bytes, width, urgent));
}

// A picture's first raster goes before any sharper one: a frame that waits
// for them all shows as soon as each picture has something to draw.
void PictureCache::startFirst(Source& s, int width) {
    if (!s.pending.empty()) return;
    bool quick = width >= kQuickWidth;
    start(s, quick ? width / 4 : width, true);
    if (quick) start(s, width);
}

// A finished job's pixels go up into a texture in bands within the frame's
// budget (all at once while waiting); once all are up, the texture takes the
// place of the raster of its size class. nullptr until then, and when it
// fails (the source is marked failed).
PictureCache::Raster* PictureCache::finish(const std::string& path, Source& s,
                                           const std::shared_ptr<RasterJob>& job) {
    std::shared_ptr<RasterJob> keep = job;  // `job` may live in the list it leaves
    RasterJob& j = *keep;
    SDL_Surface* surface = j.surface;
    if (surface && !j.texture) {
        j.texture = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                      surface->w, surface->h);
        if (j.texture) {
            SDL_SetTextureBlendMode(j.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(j.texture, SDL_ScaleModeLinear);
        }
    }
    if (!j.texture) {
        std::erase(s.pending, keep);
        Log::error(unreadable(path, surface ? SDL_GetError() : j.error.c_str()));
        s.failed = true;
        return nullptr;
    }
    int rows = surface->h - j.uploadedRows;
    if (!waitForRasters)
        rows = std::clamp(static_cast<int>((kUploadBytes - std::min(uploaded_, kUploadBytes)) / surface->pitch), 1, rows);
    SDL_Rect band{0, j.uploadedRows, surface->w, rows};
    SDL_UpdateTexture(j.texture, &band, static_cast<Uint8*>(surface->pixels) + size_t(j.uploadedRows) * surface->pitch,
                      surface->pitch);
    uploaded_ += size_t(rows) * surface->pitch;
    j.uploadedRows += rows;
    if (j.uploadedRows < surface->h) return nullptr;

    std::erase(s.pending, keep);
    Raster fresh;
    fresh.pic = {std::exchange(j.texture, nullptr), surface->w, surface->h, surface->w / s.width};
    fresh.sizeClass = classOf(surface->w);
    fresh.lastUsed = frame_;
    bytes_ += bytesOf(fresh);
    for (auto& r : s.rasters)
        if (r.sizeClass == fresh.sizeClass) {
            destroy(r);
            r = fresh;
            return &r;
        }
    return &s.rasters.emplace_back(fresh);
}

// Finished rasters of the picture go up into textures (within the frame's
// budget unless waiting).
bool PictureCache::collect(const std::string& path, Source& s) {
    for (size_t i = 0; i < s.pending.size();) {
        std::shared_ptr<RasterJob> job = s.pending[i];
        if ((waitForRasters || uploaded_ < kUploadBytes) && RasterPool::shared().done(*job)) finish(path, s, job);
        if (s.failed) return false;
        if (i < s.pending.size() && s.pending[i] == job) ++i;
    }
    return true;
}

PictureCache::Raster* PictureCache::make(const std::string& path, Source& s, int width) {
    auto job = start(s, width);
    RasterPool::shared().wait(job);
    return finish(path, s, job);
}

const PictureTexture* PictureCache::get(const std::string& path, float width, float height,
                                        bool sliced) {
    if (path.empty() || !(width > 0) || !(height > 0)) return nullptr;
    Source* found = find(path);
    Source& s = found ? *found : load(path);
    if (s.failed) return nullptr;
    if (!s.svg) {
        s.rasters[0].lastUsed = frame_;
        return &s.rasters[0].pic;
    }
    // A picture's first raster is taken up in the frame's ready pass alone,
    // so a frame draws what that pass said it would.
    if ((waitForRasters || !s.rasters.empty()) && !collect(path, s)) return nullptr;

    int want = wantedWidth(s, width, height, sliced);
    int sizeClass = classOf(want);
    Raster* near = nullptr;
    for (auto& r : s.rasters) {
        if (r.pic.width == want) {
            r.lastUsed = frame_;
            r.settleFrames = 0;
            return &r.pic;
        }
        if (r.sizeClass == sizeClass) near = &r;
    }
    if (near) {
        Raster& r = *near;
        r.lastUsed = frame_;
        if (r.settleWidth == want)
            ++r.settleFrames;
        else
            r.settleWidth = want, r.settleFrames = 1;
        if (r.settleFrames < kSettleFrames) return &r.pic;
        if (!waitForRasters) {
            start(s, want);
            return &r.pic;
        }
        Raster* fresh = make(path, s, want);
        return fresh ? &fresh->pic : nullptr;
    }
    if (waitForRasters) {
        Raster* fresh = make(path, s, want);
        return fresh ? &fresh->pic : nullptr;
    }
    // One raster on its way at a time: a picture whose size keeps moving
    // follows it a raster behind, drawn meanwhile from the raster nearest in size.
    if (s.rasters.empty()) startFirst(s, want);
    else if (s.pending.empty()) start(s, want);
    Raster* stand = nullptr;
    for (auto& r : s.rasters)
        if (!stand || std::abs(r.pic.width - want) < std::abs(stand->pic.width - want)) stand = &r;
    if (!stand) return nullptr;
    stand->lastUsed = frame_;
    return &stand->pic;
}

void PictureCache::request(const std::string& path, float width, float height, bool sliced) {
    if (path.empty() || !(width > 0) || !(height > 0) || !isSvg(path)) return;
    Source* found = find(path);
    Source& s = found ? *found : load(path);
    if (s.failed) return;
    int want = wantedWidth(s, width, height, sliced);
    for (auto& r : s.rasters)
        if (r.sizeClass == classOf(want)) return;  // get() draws that one until it settles
    if (s.rasters.empty() && !waitForRasters) startFirst(s, want);  // drawn first from a quick one
    else start(s, want);
}

bool PictureCache::ready(const std::string& path, float width, float height, bool sliced) {
    if (path.empty() || !(width > 0) || !(height > 0) || !isSvg(path)) return true;
    Source* found = find(path);
    Source& s = found ? *found : load(path);
    // A sharper raster goes up when the picture is drawn (get): a frame's
    // budget goes first to pictures with nothing yet to be drawn from.
    if (s.failed || !s.rasters.empty()) return true;
    if (!collect(path, s) || !s.rasters.empty()) return true;
    startFirst(s, wantedWidth(s, width, height, sliced));
    return false;
}

void PictureCache::adopt(PictureCache&& early) {
    sources_.merge(early.sources_);
}

void PictureCache::endFrame() {
    ++frame_;
    uploaded_ = 0;
    if (frame_ % kSweepEvery == 0) {
        for (auto& [path, s] : sources_) {
            if (s.rasters.size() < 2) continue;
            uint64_t newest = 0;
            for (auto& r : s.rasters) newest = std::max(newest, r.lastUsed);
            std::erase_if(s.rasters, [&](Raster& r) {
                bool stale = r.lastUsed < newest && r.lastUsed + kStaleFrames < frame_;
                if (stale) destroy(r);
                return stale;
            });
        }
    }
    auto offScreen = [&](const Raster& r) { return r.lastUsed + 1 < frame_; };
    size_t off = 0;
    for (auto& [path, s] : sources_)
        for (auto& r : s.rasters) off += offScreen(r) ? bytesOf(r) : 0;
    while (off > kOffScreenBytes) {
        Source* oldestSource = nullptr;
        size_t oldest = 0;
        for (auto& [path, s] : sources_)
            for (size_t i = 0; i < s.rasters.size(); ++i)
                if (offScreen(s.rasters[i]) &&
                    (!oldestSource || s.rasters[i].lastUsed < oldestSource->rasters[oldest].lastUsed))
                    oldestSource = &s, oldest = i;
        off -= bytesOf(oldestSource->rasters[oldest]);
        destroy(oldestSource->rasters[oldest]);
        oldestSource->rasters.erase(oldestSource->rasters.begin() + static_cast<long>(oldest));
    }
}

}  // namespace spk
