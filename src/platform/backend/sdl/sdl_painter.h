// The drawing shared by the window and the off-screen renderer: a DrawList
// onto an SDL_Renderer; the draw list fills the whole output (its room view
// and the bars beside it), letterboxed only where the two sizes differ.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/sdl/sdl_pictures.h"
#include "platform/backend/sdl/sdl_text.h"
#include "platform/draw_list.h"

namespace spk {

// The largest rectangle of the view's aspect centred in an output of
// `outWidth` x `outHeight` pixels; the rest are the black bars.
SDL_Rect letterbox(int outWidth, int outHeight, Vec2 view);

// Starts rasterising the pictures of `list` as drawn at `scale` output
// pixels per view pixel, so that a frame's new pictures rasterise side by side.
void requestPictures(PictureCache& pictures, const DrawList& list, Vec2 scale);

// Writes `surface` to `path` as a PNG; false with `error` when any of it did
// not reach the file (a full disk shows only when the file is closed).
bool writePng(SDL_Surface* surface, const std::string& path, std::string& error);

class Painter {
  public:
    Painter(SDL_Renderer* renderer, const std::filesystem::path& assets);
    // Opens the font; false with `error` naming the file.
    bool open(const std::filesystem::path& assets, std::string& error);

    // Draws the whole frame (bars, background, items); does not present.
    // While pictures().waitForRasters is false, a picture still rasterising
    // is drawn from what is at hand (another raster of it) or left out; false
    // when one was left out.
    bool draw(const DrawList& list);
    // Whether draw(list) would leave nothing out; draws nothing.
    bool ready(const DrawList& list);
    // Where the last frame's view lies in the output.
    SDL_Rect view() const { return view_; }
    // The renderer lost its textures (device reset): make them again as needed.
    void dropTextures();

    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

  private:
    void fit(const DrawList& list);  // the view and its scale in the output
    void drawPicture(const DrawItem& item);
    void drawFill(const DrawItem& item);
    void drawText(const DrawItem& item);
    bool clipTo(const std::optional<Rect>& clip);

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
    SDL_Rect view_{0, 0, 0, 0};
    float sx_ = 1, sy_ = 1;  // output pixels per view pixel
    bool clipping_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
};

}  // namespace spk
