// Text rendered with the game's font into textures, kept for the next frames.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/components.h"

namespace spk {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class TextCache {
  public:
    // The font every word of the game is drawn with, under assets/.
    static constexpr const char* kFont = "fonts/Quicksand-Bold.ttf";

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the font; false with `error` naming the file.
    bool open(const std::filesystem::path& assets, std::string& error);

    // The text in white at `pixels` size (tinted when drawn), lines aligned
    // by `align`; nullptr for empty text or when it cannot be rendered.
    // Text wider than `wrap` pixels breaks into lines at word boundaries.
    const TextTexture* get(const std::string& text, int pixels, Text::Align align, int wrap);

    void endFrame() { ++frame_; }
    void dropTextures();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string text;
        int pixels = 0;
        Text::Align align = Text::Align::Center;
        TextTexture tex;
        uint64_t lastUsed = 0;
        int wrap = 0;
    };

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    int fontPixels_ = 0;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace spk
