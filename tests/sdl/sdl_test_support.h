// Shared by the SDL backend's tests: an assets folder made of the fixtures
// and the game's font, pixel reading, and the diagnostic log captured.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"

namespace spk::test {

namespace fs = std::filesystem;

// A fresh copy of tests/sdl/fixtures plus fonts/, removed at exit.
inline const fs::path& assets() {
    struct Folder {
        fs::path path;
        Folder() {
            path = fs::temp_directory_path() / ("sparkle-sdl-tests-" + std::to_string(getpid()));
            fs::remove_all(path);
            fs::copy(SPARKLE_SDL_FIXTURES, path, fs::copy_options::recursive);
            fs::create_directories(path / "fonts");
            fs::copy_file(SPARKLE_FONT_FILE, path / "fonts" / "Quicksand-Bold.ttf");
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

// Lines go nowhere but Log::lines() while a test runs.
class QuietLog : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setSink(nullptr);
        Log::clear();
    }
    static int countLines(Log::Level level, const std::string& part) {
        int n = 0;
        for (auto& l : Log::lines())
            if (l.level == level && l.text.find(part) != std::string::npos) ++n;
        return n;
    }
};

struct Rgb {
    int r, g, b;
};

// Reads a PNG back as 24-bit pixels.
class Image {
  public:
    explicit Image(const std::string& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (s) surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface(s);
    }
    ~Image() { SDL_FreeSurface(surface_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

inline bool near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string show(Rgb c) {
    char s[40];
    std::snprintf(s, sizeof s, "(%d,%d,%d)", c.r, c.g, c.b);
    return s;
}

}  // namespace spk::test
