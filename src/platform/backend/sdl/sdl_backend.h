// The SDL2 backend: the game's window, its drawing, its sound and its input.
// Nothing outside this folder includes SDL.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace spk {

struct WindowOptions {
    bool fullscreen = false;
    int width = 1200, height = 800;  // the window's starting size in screen pixels
    bool vsync = true;               // off where frames run at a fixed step as fast as they can
    // The pictures of this frame (drawn at its own screen size) rasterise
    // while the renderer opens; read during open() only.
    const DrawList* firstFrame = nullptr;
    // The first frame waits for its pictures (on the workers since before the
    // window opened), so the window opens on a whole picture. A page, whose
    // waiting would stall its only thread, draws it from what is at hand.
    bool firstFrameWaits = true;
};

// A window with a renderer (accelerated where the machine has one, software
// otherwise; vsync where available). The game draws on the whole window; the
// engine fits the room's view of aspect 1.5 inside it. Every frame is
// presented; a picture still rasterising is drawn from another raster of it,
// or left out until it arrives (renderer().complete() tells).
class SdlWindow {
public:
    virtual ~SdlWindow() = default;
    // nullptr with `error` set when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> open(const std::filesystem::path& assets, const WindowOptions& options,
                                           std::string& error);

    // Reads the events of one frame: pointer (mouse or the first finger, in
    // view pixels), back key (Escape / Android back), window close, resize,
    // the fullscreen switch (F11) and F12, which writes a screenshot PNG.
    virtual FrameInput poll(bool multiTouch) = 0;
    // Seconds since the last poll, clamped so that a stall is not one giant step.
    virtual float frameTime() = 0;
    // The pixel size of the game's screen: the window's whole output.
    virtual Vec2 viewSize() const = 0;
    // Where a pixel of the view lies in window coordinates (screen points; in
    // a browser page, CSS pixels from the canvas's corner).
    virtual Vec2 windowPoint(Vec2 view) const = 0;
    // The back key pressed from outside the window's own events (a browser's
    // back gesture); the next poll reports it.
    virtual void pressBack() = 0;
    virtual void setCursorVisible(bool visible) = 0;
    virtual Renderer& renderer() = 0;  // draws into the view and presents
};

// Opens a link (a web page, the store's page) in the system's browser or
// store; false with `error` set when nothing could take it.
bool openLink(const std::string& url, std::string& error);

// An off-screen software renderer of `size` pixels for screenshots, with no
// display needed. nullptr with `error` set on failure.
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::filesystem::path& assets, Vec2 size, std::string& error);

// Sound through SDL2_mixer; a silent device when no audio device opens (the
// game runs silent, not broken). A looped .ogg of 4 s or more streams as music
// and keeps playing across scene loads as long as its source lives; shorter
// loops (the vacuum, the pump) mix on a channel like any effect.
// `arriving` tells a sound file that is not there yet but on its way (a
// browser page fetches the sounds after the menu is up): until it comes an
// effect is skipped and a loop counts as started, heard from filesArrived().
std::unique_ptr<AudioDevice> openAudio(const std::filesystem::path& assets,
                                       std::function<bool(const std::string& path)> arriving = {});

// Decodes pictures and sounds as the game does, to find a broken one before it
// is drawn or heard; needs no display and no sound card (it opens SDL's silent
// audio driver, as decoding a sound needs an open device).
class AssetDecoder {
public:
    explicit AssetDecoder(std::filesystem::path assets);
    ~AssetDecoder();
    AssetDecoder(const AssetDecoder&) = delete;
    AssetDecoder& operator=(const AssetDecoder&) = delete;

    // "" when the picture or sound at `path` under the assets decodes (a .wav
    // or .ogg is a sound), else one line naming it and why not.
    std::string problem(const std::string& path) const;

private:
    std::filesystem::path assets_;
    bool mixer_ = false;
};

}  // namespace spk
