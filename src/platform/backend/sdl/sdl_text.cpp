/*
 * Turns strings into white textures and keeps them between frames, so that a label drawn again
 * unchanged costs a lookup. get() hashes text, size, alignment and wrap width, checks a hit
 * against the stored values, and otherwise renders with one shared font whose size is switched on
 * demand. open() has to succeed first: without a font get() returns nullptr. Each use stamps the
 * entry with the frame number that endFrame() advances, and the lowest stamp is evicted when the
 * cache is full.
 */
#include "platform/backend/sdl/sdl_text.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace spk {
namespace {

// Enough for every label of a screen and the counters ticking on it; the
// least recently drawn text goes first.
constexpr size_t kMaxEntries = 256;

// The alignment fits in the two bits below the size: 32 pixels centred gives 32 << 2 | 1 = 129.
// The multiplier spreads such small numbers over the whole hash.
uint64_t keyOf(const std::string& text, int pixels, Text::Align align) {
    uint64_t h = std::hash<std::string_view>{}(text);
    h ^= (uint64_t(pixels) << 2 | uint64_t(align)) * 0x9E3779B97F4A7C15ull;
    return h;
}

int wrappedAlign(Text::Align a) {
    switch (a) {
        case Text::Align::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case Text::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    dropTextures();
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::open(const std::filesystem::path& assets, std::string& error) {
    std::filesystem::path file = assets / kFont;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start the font renderer: ") + TTF_GetError();
            return false;
        }
        // Remembered apart from the font, so another open() after a missing file does not start
        // the library twice and the destructor's single TTF_Quit balances it.
        ttfStarted_ = true;
    }
    font_ = TTF_OpenFont(file.string().c_str(), 32);
    if (!font_) {
        error = "font missing or unreadable: " + file.string() + " (" + TTF_GetError() + ")";
        return false;
    }
    fontPixels_ = 32;
    return true;
}

void TextCache::dropTextures() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.tex.texture);
    entries_.clear();
}

const TextTexture* TextCache::get(const std::string& text, int pixels, Text::Align align, int wrap) {
    if (text.empty() || !font_) return nullptr;
    pixels = std::clamp(pixels, 1, 1000);
    uint64_t key = keyOf(text, pixels, align) ^ (static_cast<uint64_t>(std::max(wrap, 0)) * 0x9E3779B97F4A7C15ull);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& e = it->second;
        if (e.pixels == pixels && e.align == align && e.text == text && e.wrap == wrap) {
            e.lastUsed = frame_;
            return &e.tex;
        }
        SDL_DestroyTexture(e.tex.texture);  // a hash collision: the newer text takes the place
        entries_.erase(it);
    }

    if (pixels != fontPixels_) {
        TTF_SetFontSize(font_, pixels);
        fontPixels_ = pixels;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    int width = 0;
    TTF_SizeUTF8(font_, text.c_str(), &width, nullptr);
    bool wraps = wrap > 0 && width > wrap;
    if (wraps || text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font_, wrappedAlign(align));
        // A wrap length of 0 breaks at newlines only, which suits text that has several lines but
        // fits the width.
        surface = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), white, wraps ? static_cast<Uint32>(wrap) : 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font_, text.c_str(), white);
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    if (entries_.size() >= kMaxEntries) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        SDL_DestroyTexture(oldest->second.tex.texture);
        entries_.erase(oldest);
    }
    // The map keeps its elements in place as it grows, so the returned pointer stays good until
    // this entry is evicted, replaced or dropped.
    Entry& e = entries_[key];
    e = Entry{text, pixels, align, {texture, surface->w, surface->h}, frame_, wrap};
    SDL_FreeSurface(surface);
    return &e.tex;
}

}  // namespace spk
