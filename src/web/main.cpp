// sparkle-house in a browser page: the same engine, scenes, scripts and
// stored settings as the window, its frames driven by the page's animation
// frames. The page (src/web/page/) mounts the settings' folder, fetches a
// scenario and calls main with:
//
//   game.js --data-dir DIR                    play
//   game.js --data-dir DIR --start N          open catalogue scene N, as a scenario's `start N`
//   game.js --data-dir DIR --scenario FILE [--seed N] [--real-speed]
//       play a scenario in the page: many fixed steps an animation frame, or
//       one step per 1/60 s of real time with --real-speed
//
// The page reaches the game through the exported sparkle_* functions below.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "game/idle_hand.h"
#include "game/sound.h"
#include "register_game.h"
#include "platform/ads/test_ad_network.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "runner/scenario.h"

namespace fs = std::filesystem;
using namespace spk;

namespace {

const fs::path kAssets = "/assets";  // unpacked there from the site's packs by the page

struct Options {
    std::string dataDir = "/data", scenario;
    int start = -1;
    uint32_t seed = 1;
    bool realSpeed = false;
};

// The page's longest gap between two animation frames, which a scenario at
// real speed reports. Start-up, up to the first frame presented whole, is
// measured on its own (its line in the log): gaps count from the animation
// frame after it.
struct FrameGaps {
    static constexpr double kBudgetMs = 100;
    double last = 0, longest = 0;
    int frames = 0, over = 0;
    bool counting = false;  // the last animation frame began with the first frame presented
    std::string longestScene;
    void tick(double now, const Engine& engine, bool presented) {
        if (counting) {
            if (now - last > longest) longest = now - last, longestScene = engine.scene().name;
            over += now - last > kBudgetMs;
        }
        counting = presented;
        last = now;
        ++frames;
    }
};

struct Page {
    Options options;
    ScriptRegistry registry;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlWindow> window;
    TestAdNetwork ads;
    ScenarioHooks hooks;
    Scenario scenario;  // the one being played, or a probe of the running game
    bool presented = false;
    FrameGaps gaps;
    double due = 0;  // at real speed: when the scenario's next step is due (ms)
};

Page* page = nullptr;

// Tells the page that the game has stopped, with the line to show.
void stopped(const char* how, const std::string& text) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.sparkleStopped(UTF8ToString($0), UTF8ToString($1)); }, how, text.c_str());
}

// The page shows the game from its first frame with every picture in it.
// Until then nothing is drawn, the pictures only gathered: under the page's
// note a frame would cost a slow phone as much as one shown.
void draw() {
    Renderer& renderer = page->window->renderer();
    DrawList list = page->engine->drawList();
    if (!page->presented && !renderer.ready(list)) return;
    renderer.draw(list);
    EM_ASM({ Module.sparkleDrawn(); });
    if (page->presented || !renderer.complete()) return;
    page->presented = true;
    Log::info("first frame presented " + std::to_string(static_cast<int>(emscripten_get_now())) +
              " ms after navigation start");
    EM_ASM({ Module.sparklePresented(); });
}

// A scenario's frames within this much of an animation frame, so a long
// scenario plays in seconds and the page still draws and answers.
constexpr auto kScenarioSlice = std::chrono::milliseconds(10);

void scenarioFrame() {
    Page& p = *page;
    p.window->poll(false);  // the scenario is the finger
    if (p.options.realSpeed) {
        // Steps as real time passes, at most a few behind after a stall.
        constexpr double kStepMs = 1000.0 * Scenario::kStep;
        double now = emscripten_get_now();
        p.gaps.tick(now, *p.engine, p.presented);
        p.due = std::max(p.due, now - 4 * kStepMs);
        while (p.due <= now && p.scenario.step()) p.due += kStepMs;
    } else {
        auto until = std::chrono::steady_clock::now() + kScenarioSlice;
        while (p.scenario.step() && std::chrono::steady_clock::now() < until) {}
    }
    draw();
    if (auto status = p.scenario.status()) {
        if (p.options.realSpeed)
            std::cout << "page frames: " << p.gaps.frames << ", longest gap after the boot "
                      << static_cast<int>(p.gaps.longest + 0.5) << " ms (scene \"" << p.gaps.longestScene
                      << "\"), " << p.gaps.over << " over " << FrameGaps::kBudgetMs << " ms"
                      << std::endl;
        emscripten_cancel_main_loop();
        EM_ASM({ Module.sparkleVerdict($0 == 0 ? 'passed' : 'failed', UTF8ToString($1)); }, *status,
               p.scenario.message().c_str());
    }
}

void playFrame() {
    Page& p = *page;
    Engine& engine = *p.engine;
    FrameInput input = p.window->poll(engine.multiTouch);
    engine.setScreenSize(p.window->viewSize());
    engine.frame(p.window->frameTime(), input);
    p.window->setCursorVisible(engine.cursorVisible);
    draw();
    if (engine.fatalError()) stopped("error", *engine.fatalError());
    else if (engine.quitRequested()) stopped("quit", "");
}

void frame() {
    try {
        page->options.scenario.empty() ? playFrame() : scenarioFrame();
    } catch (const SceneError& e) {
        Log::error(e.what());
        stopped("error", e.what());
    }
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--real-speed") {
            o.realSpeed = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (a == "--data-dir") o.dataDir = v;
        else if (a == "--scenario") o.scenario = v;
        else if (a == "--start") o.start = std::atoi(v.c_str());
        else if (a == "--seed") o.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
        else return false;
    }
    return true;
}

// Whether a file under the assets is still on its way to the page.
bool arriving(const std::string& path) {
    return EM_ASM_INT({ return Module.sparkleArriving(UTF8ToString($0)); }, path.c_str()) != 0;
}

// Boots as the window does, or as a scenario's `start N`; false once stopped.
bool boot(Page& p) {
    const Options& o = p.options;
    EngineConfig config{.assets = kAssets, .settingsFile = fs::path(o.dataDir) / "settings.json", .seed = o.seed};
    config.settingsSaved = [] { EM_ASM({ Module.sparklePersist(); }); };
    config.fileArriving = arriving;
    config.sceneFilesReady = [](const std::string& file) {
        return EM_ASM_INT({ return Module.sparkleSceneReady(UTF8ToString($0)); }, file.c_str()) != 0;
    };
    std::string error;
    if (o.scenario.empty()) {
        p.audio = openAudio(kAssets, arriving);
    } else {
        if (!p.scenario.load(o.scenario, error)) {
            error = o.scenario + ": " + error;
            std::cout << error << std::endl;
            EM_ASM({ Module.sparkleVerdict('failed', UTF8ToString($0)); }, error.c_str());
            return false;
        }
        // Silent and timed by the steps, as in every scenario run.
        auto silent = std::make_unique<NullAudio>();
        p.hooks.afterFrame = [s = silent.get()](float seconds) { s->advance(seconds); };
        p.audio = std::move(silent);
    }
    p.engine = std::make_unique<Engine>(config, p.registry, *p.audio);
    p.engine->setCatalogue(readCatalogue(kAssets / "scenes" / "catalogue.json"));
    p.engine->ads = &p.ads;
    useTestAds(p.hooks, *p.engine, p.ads);
    p.hooks.hand = [&p] { return IdleHand::shownIn(*p.engine); };

    if (o.scenario.empty()) {
        // A link opens in a new tab that cannot reach back into the game's page;
        // a scenario's keeps to the log line.
        p.engine->linkOpener = [](const std::string& url) {
            EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        };
        SettingToggle::applySound(*p.engine);
        // A browser that asks for reduced motion chooses less motion until a grown-up says otherwise.
        Settings& settings = p.engine->settings();
        if (!settings.has("ReducedMotion") &&
            EM_ASM_INT({ return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; }))
            settings.set("ReducedMotion", 1);
        p.engine->settings().setRefused(EM_ASM_INT({ return Module.sparkleStoreRefused(); }) != 0);
        p.engine->loadScene(0);  // the menu brings the advert service and the music
        if (!p.engine->fatalError() && o.start > 0) {
            p.engine->frame(Scenario::kStep, {});
            if (o.start < static_cast<int>(p.engine->catalogue().size())) p.engine->loadScene(o.start);
            else Log::error("no scene number " + std::to_string(o.start));
        }
        if (p.engine->fatalError()) return stopped("error", *p.engine->fatalError()), false;
    }

    // Not waiting. The menu's pictures rasterise on the page's workers while
    // the renderer opens, at the size the canvas will take: SDL's, its CSS
    // box times the pixel ratio, whole pixels.
    WindowOptions wo{.firstFrameWaits = false};
    DrawList firstFrame;
    if (o.scenario.empty()) {
        p.engine->setScreenSize({float(EM_ASM_INT({ return Module.canvas.getBoundingClientRect().width * devicePixelRatio | 0; })),
                                 float(EM_ASM_INT({ return Module.canvas.getBoundingClientRect().height * devicePixelRatio | 0; }))});
        firstFrame = p.engine->drawList();
        wo.firstFrame = &firstFrame;
    }
    if (!(p.window = SdlWindow::open(kAssets, wo, error))) return stopped("error", error), false;
    p.engine->setScreenSize(p.window->viewSize());
    if (o.scenario.empty()) p.scenario.watch(*p.engine, p.hooks);
    else p.scenario.begin(*p.engine, p.hooks);
    return true;
}

std::string& answer() {
    static std::string text;  // read by the page before the next call
    return text;
}

}  // namespace

extern "C" {

// The page point of a runner target, as JSON: {"x":…,"y":…} in CSS pixels
// from the canvas's corner, or {"error":…}.
EMSCRIPTEN_KEEPALIVE const char* sparkle_where(const char* target) {
    nlohmann::json out;
    Vec2 screen;
    std::string error;
    if (!page || !page->window) out["error"] = "the game is not running";
    else if (!page->scenario.target(target, screen, error)) out["error"] = error;
    else {
        Vec2 at = page->window->windowPoint(screen);
        out = {{"x", at.x}, {"y", at.y}};
    }
    return (answer() = out.dump()).c_str();
}

// One runner `expect …` line evaluated now, as JSON: {"ok":…,"found":…}.
EMSCRIPTEN_KEEPALIVE const char* sparkle_check(const char* line) {
    nlohmann::json out;
    if (!page || !page->window) out = {{"ok", false}, {"found", "the game is not running"}};
    else {
        auto c = page->scenario.check(line);
        out = {{"ok", c.ok}, {"found", c.found}};
    }
    return (answer() = out.dump()).c_str();
}

// Files on their way have arrived (a pack of them).
EMSCRIPTEN_KEEPALIVE void sparkle_files_arrived() {
    if (page && page->audio) page->audio->filesArrived();
}

// The browser's storage refuses the settings' copy (1), or takes it again (0).
EMSCRIPTEN_KEEPALIVE void sparkle_store_refused(int refused) {
    if (page && page->engine) page->engine->settings().setRefused(refused != 0);
}

// The browser's back gesture: the game's back key.
EMSCRIPTEN_KEEPALIVE void sparkle_back() {
    if (page && page->window) page->window->pressBack();
}

}  // extern "C"

int main(int argc, char** argv) {
    page = new Page;  // lives as long as the page: main returns while frames go on
    if (!parse(argc, argv, page->options)) {
        stopped("error", "bad arguments from the page");
        return 1;
    }
    registerGameScripts(page->registry);
    try {
        if (!boot(*page)) return 1;
    } catch (const SceneError& e) {
        Log::error(e.what());
        stopped("error", e.what());
        return 1;
    }
    emscripten_set_main_loop(frame, 0, false);  // the browser's animation frames
    return 0;
}
