#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_painter.h"
#include "platform/backend/sdl/sdl_raster_pool.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace spk {
namespace {

// '0' to '9' for a digit key of the main row or the keypad, else 0.
char digit(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<char>('0' + (k - SDLK_0));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<char>('1' + (k - SDLK_KP_1));
    return k == SDLK_KP_0 ? '0' : 0;
}

class WindowRenderer final : public Renderer {
  public:
    WindowRenderer(SDL_Renderer* renderer, const fs::path& assets, bool firstFrameWaits)
        : renderer_(renderer), painter_(renderer, assets), firstFrameWaits_(firstFrameWaits) {}

    bool open(const fs::path& assets, std::string& error) { return painter_.open(assets, error); }
    Painter& painter() { return painter_; }
    bool drawn() const { return drawn_; }

    // Every frame is presented: a picture still rasterising is drawn from
    // what is at hand, so the screen always shows what a press acts on.
    void draw(const DrawList& list) override {
        painter_.pictures().waitForRasters = !drawn_ && firstFrameWaits_;
        complete_ = painter_.draw(list);
        RasterPool::shared().afterFrame();
        // Kept for screenshots: after a present the back buffer holds nothing
        // reliable, so a screenshot draws this frame again. Assigning reuses
        // the copy's storage from frame to frame.
        last_ = list;
        drawn_ = true;
        SDL_RenderPresent(renderer_);
    }
    bool complete() const override { return complete_; }
    bool ready(const DrawList& list) override {
        bool ready = painter_.ready(list);
        RasterPool::shared().afterFrame();  // where nothing else rasterises, this does
        return ready;
    }

    bool savePng(const std::string& path, std::string& error) override {
        if (!drawn_) {
            error = "cannot write " + path + ": nothing drawn yet";
            return false;
        }
        painter_.pictures().waitForRasters = true;
        painter_.draw(last_);
        SDL_Rect view = painter_.view();  // the viewport the draw list filled
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_XRGB8888);
        bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_XRGB8888,
                                               shot->pixels, shot->pitch) == 0;
        if (!ok)
            error = "cannot write " + path + ": " + SDL_GetError();
        else
            ok = writePng(shot, path, error);
        if (shot) SDL_FreeSurface(shot);
        return ok;
    }

  private:
    SDL_Renderer* renderer_;
    Painter painter_;
    DrawList last_;
    bool firstFrameWaits_;
    bool drawn_ = false;
    bool complete_ = false;
};

class Window final : public SdlWindow {
  public:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), sdlRenderer_(renderer) {
        last_ = SDL_GetPerformanceCounter();
        pending_.reserve(64);
        todo_.reserve(64);
    }

    ~Window() override {
        renderer_.reset();  // its textures belong to the SDL renderer
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // `early` holds the first frame's pictures, rasterising since before the renderer.
    bool open(const fs::path& assets, PictureCache&& early, bool firstFrameWaits, std::string& error) {
        renderer_ = std::make_unique<WindowRenderer>(sdlRenderer_, assets, firstFrameWaits);
        renderer_->painter().pictures().adopt(std::move(early));
        return renderer_->open(assets, error);
    }

    FrameInput poll(bool multiTouch) override;

    float frameTime() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last_) / double(SDL_GetPerformanceFrequency());
        last_ = now;
        return static_cast<float>(std::clamp(dt, 0.0, 0.1));
    }

    Vec2 viewSize() const override {
        SDL_Rect v = view();
        return {float(v.w), float(v.h)};
    }

    Vec2 windowPoint(Vec2 at) const override {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        return {at.x * ww / float(std::max(ow, 1)), at.y * wh / float(std::max(oh, 1))};
    }

    void pressBack() override { backPressed_ = true; }

    void setCursorVisible(bool visible) override {
        if (visible == cursorVisible_) return;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursorVisible_ = visible;
    }

    Renderer& renderer() override { return *renderer_; }

  private:
    enum class Source { None, Mouse, Finger };

    // The whole output: the engine fits the room's view into it and fills the bars.
    SDL_Rect view() const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        return {0, 0, ow, oh};
    }

    // Output pixels (hi-dpi screens have more than window points): the game's
    // view is the whole output.
    Vec2 fromOutput(float px, float py) const {
        SDL_Rect v = view();
        if (v.w <= 0 || v.h <= 0) return {};
        return {px, py};
    }
    Vec2 fromWindow(int x, int y) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        return fromOutput(x * float(ow) / std::max(ww, 1), y * float(oh) / std::max(wh, 1));
    }
    Vec2 fromTouch(float x, float y) const {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        return fromOutput(x * ow, y * oh);
    }

    void handle(const SDL_Event& e, bool multiTouch);
    void pointerEvent(const SDL_Event& e, bool multiTouch);
    void press(Source s, SDL_FingerID finger, Vec2 at);
    void release(Vec2 at);
    void screenshot();

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<WindowRenderer> renderer_;
    Uint64 last_ = 0;
    bool cursorVisible_ = true;
    bool quit_ = false;
    int shots_ = 0;

    // The pointer and who drives it.
    PointerState pointer_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;

    // One press or release per frame: what comes after it in the same frame
    // waits for the next poll, in order, so a quick tap or a stall still
    // shows the game a press and a release on frames of their own.
    bool changed_ = false;
    bool deferring_ = false;
    bool back_ = false;
    char typed_ = 0;  // the digit key pressed this frame, if any
    bool backPressed_ = false;  // from outside, for the next poll
    std::vector<SDL_Event> pending_, todo_;
};

void Window::press(Source s, SDL_FingerID finger, Vec2 at) {
    source_ = s;
    finger_ = finger;
    pointer_.screen = at;
    pointer_.held = true;
    pointer_.wentDown = true;
    changed_ = true;
}

void Window::release(Vec2 at) {
    source_ = Source::None;
    pointer_.screen = at;
    pointer_.held = false;
    pointer_.wentUp = true;
    changed_ = true;
}

void Window::pointerEvent(const SDL_Event& e, bool multiTouch) {
    if (deferring_) {
        pending_.push_back(e);
        return;
    }
    auto later = [&] {
        pending_.push_back(e);
        deferring_ = true;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            if (source_ != Source::None) break;
            if (changed_) return later();
            press(Source::Mouse, 0, fromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || source_ != Source::Mouse) break;
            if (changed_) return later();
            release(fromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (source_ == Source::None || source_ == Source::Mouse)
                pointer_.screen = fromWindow(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
            if (source_ == Source::None) {
                if (changed_) return later();
                press(Source::Finger, e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y));
            } else if (source_ == Source::Finger && multiTouch && e.tfinger.fingerId != finger_) {
                // With several fingers allowed the newest one leads, so a
                // hand resting on the screen does not block a tapping one:
                // the old press ends now, the new one starts next frame.
                if (!changed_) release(pointer_.screen);
                later();
            }
            // Otherwise the extra finger is ignored for as long as it stays down.
            break;
        case SDL_FINGERUP:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            if (changed_) return later();
            release(fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (source_ == Source::Finger && e.tfinger.fingerId == finger_)
                pointer_.screen = fromTouch(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_WINDOWEVENT:
            // Leaving the window (another app, a system dialog) lets go.
            if (source_ == Source::None) break;
            if (changed_) return later();
            release(pointer_.screen);
            break;
        default:
            break;
    }
}

void Window::handle(const SDL_Event& e, bool multiTouch) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            SDL_Scancode sc = e.key.keysym.scancode;
            if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK ||
                e.key.keysym.sym == SDLK_AC_BACK)
                back_ = true;
            else if (sc == SDL_SCANCODE_F11)
                SDL_SetWindowFullscreen(window_,
                                        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
                                            ? 0
                                            : SDL_WINDOW_FULLSCREEN_DESKTOP);
            else if (sc == SDL_SCANCODE_F12)
                screenshot();
            else if (char d = digit(e.key.keysym.sym))
                typed_ = d;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointerEvent(e, multiTouch);
            break;
        case SDL_RENDER_DEVICE_RESET:
            renderer_->painter().dropTextures();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            pointerEvent(e, multiTouch);
            break;
        default:
            break;
    }
}

FrameInput Window::poll(bool multiTouch) {
    pointer_.wentDown = pointer_.wentUp = false;
    changed_ = deferring_ = false;
    back_ = std::exchange(backPressed_, false);
    typed_ = 0;
    todo_.swap(pending_);
    pending_.clear();
    for (const SDL_Event& e : todo_) handle(e, multiTouch);
    todo_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, multiTouch);
    FrameInput in;
    in.pointer = pointer_;
    in.back = back_;
    in.typed = typed_;
    in.quit = quit_;  // once closed, the window stays closed
    in.picturesWaiting = !renderer_->complete();
    return in;
}

void Window::screenshot() {
    std::error_code ec;
    fs::path file;
    do file = fs::current_path(ec) / ("sparkle-house-" + std::to_string(++shots_) + ".png");
    while (fs::exists(file, ec));
    std::string error;
    if (renderer_->savePng(file.string(), error))
        Log::info("screenshot: " + file.string());
    else
        Log::error("screenshot: " + error);
}

}  // namespace

bool openLink(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = "cannot open " + url + ": " + SDL_GetError();
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const fs::path& assets, const WindowOptions& options,
                                           std::string& error) {
    Laps steps;  // logged with the window: the GL driver's share of start-up
    // Loading the GL driver takes the better part of start-up: rasterise meanwhile.
    PictureCache early(nullptr, assets);
    early.waitForRasters = options.firstFrameWaits;
    if (const DrawList* first = options.firstFrame) {
        early.setScreen(static_cast<int>(first->screen.x), static_cast<int>(first->screen.y));
        requestPictures(early, *first, {1, 1});
    }
    steps.lap("pictures asked for");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Touch and mouse each report themselves only, so one tap is one press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    steps.lap("video");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // a 2D renderer never tests depth
    int w = std::max(options.width, options.height), h = std::min(options.width, options.height);
    if (w <= 0 || h <= 0) w = 1200, h = 800;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Sparkle House", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    steps.lap("window");
    SDL_Renderer* renderer = nullptr;
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    for (Uint32 f : {Uint32(SDL_RENDERER_ACCELERATED | vsync),
                     Uint32(SDL_RENDERER_ACCELERATED), Uint32(SDL_RENDERER_SOFTWARE)})
        if ((renderer = SDL_CreateRenderer(window, -1, f))) break;
    if (!renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    steps.lap("renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    Log::info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
              (info.name ? info.name : "?") + " renderer" +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "") + ", " +
              std::to_string(ow) + "x" + std::to_string(oh) + " pixels (" + steps.text() + ")");

    auto result = std::make_unique<Window>(window, renderer);  // owns both from here on
    if (!result->open(assets, std::move(early), options.firstFrameWaits, error)) return nullptr;
    return result;
}

}  // namespace spk
