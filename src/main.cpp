// sparkle-house: the game in a window, or headless under a scenario.
//
//   sparkle-house [--fullscreen] [--run-for SECONDS] [--shot-on-exit FILE]
//   sparkle-house --headless --scenario FILE [--data-dir DIR] [--seed N] [--screenshots DIR] [--screen WxH]
//   sparkle-house --scenario FILE [...]    the same played in the real window (--screen: its size)
//   sparkle-house --scene-file FILE        check a scene file and the assets it names, and exit
//   sparkle-house --headless --monkey SCENE SECONDS [--seed N]   random play, then home
//   sparkle-house --dev-scene FILE         the window, opening a development scene (assets/scenes/dev/)
//
// --assets DIR overrides the assets folder.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "register_game.h"
#include "game/idle_hand.h"
#include "game/sound.h"
#include "platform/ads/test_ad_network.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "runner/monkey.h"
#include "runner/scenario.h"

namespace fs = std::filesystem;
using namespace spk;

namespace {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool checkLookups = false;  // tests: a lookup the scene check did not cover stops the game
    std::string scenario, dataDir, screenshots, sceneFile;
    std::string devScene;      // window: a development scene file opened after the menu
    int monkeyScene = -1;      // headless: random play in this scene ...
    double monkeySeconds = 0;  // ... for this many seconds of game time
    float runFor = 0;          // window: quit after this many seconds (0: play until closed)
    std::string shotOnExit;    // window: the last frame as a PNG when quitting
    fs::path assets;
    uint32_t seed = 1;
    Vec2 screen{1620, 1080};  // headless: the pixel size of the view (and of screenshots)
};

constexpr const char* kUsage =
    "usage: sparkle-house [--fullscreen] [--data-dir DIR] [--assets DIR] [--run-for SECONDS] [--shot-on-exit FILE]\n"
    "                     [--dev-scene FILE]\n"
    "       sparkle-house [--headless] --scenario FILE [--data-dir DIR] [--seed N] [--screenshots DIR] [--screen WxH]\n"
    "                     [--check-lookups]\n"
    "       sparkle-house --headless --monkey SCENE SECONDS [--seed N] [--data-dir DIR] [--screen WxH] [--check-lookups]\n"
    "       sparkle-house --scene-file FILE [--assets DIR]\n"
    "       sparkle-house --help\n";

// A bad command line is one line on standard error, never a half-started game.
int refuse(const std::string& why) {
    std::cerr << "sparkle-house: " << why << " (--help for the usage)" << std::endl;
    return 2;
}

// Option values, whole or not at all: "10junk", "-1" for a count, "nan" are refused.
bool wholeNumber(const std::string& v, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(v.c_str(), &end, 10);
    return !v.empty() && *end == 0 && errno == 0 && out >= lo && out <= hi;
}
bool seconds(const std::string& v, double& out) {
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    return !v.empty() && *end == 0 && std::isfinite(out) && out >= 0 && out <= 86400;
}
bool screenSize(const std::string& v, Vec2& out) {
    auto x = v.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !wholeNumber(v.substr(0, x), 16, 16384, w) ||
        !wholeNumber(v.substr(x + 1), 16, 16384, h))
        return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

fs::path defaultAssets(const char* argv0) {
    // Next to an installed binary first, then the source tree it was built from.
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = argv0;
    for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/sparkle-house/assets"})
        if (fs::is_directory(p / "scenes", ec)) return p;
    return SPARKLE_ASSETS;
}

std::optional<Options> parse(int argc, char** argv, int& status) {
    Options o;
    o.assets = defaultAssets(argv[0]);
    auto refused = [&](const std::string& why) {
        status = refuse(why);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v, v2;
        long n = 0;
        if (a == "--help") {
            std::cout << kUsage;
            status = 0;
            return std::nullopt;
        } else if (a == "--headless") o.headless = true;
        else if (a == "--check-lookups") o.checkLookups = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--scenario" && value(o.scenario)) {}
        else if (a == "--data-dir" && value(o.dataDir)) {}
        else if (a == "--screenshots" && value(o.screenshots)) {}
        else if (a == "--scene-file" && value(o.sceneFile)) {}
        else if (a == "--dev-scene" && value(o.devScene)) {}
        else if (a == "--monkey" && value(v) && value(v2)) {
            if (!wholeNumber(v, 0, INT32_MAX, n)) return refused("--monkey needs a scene number, not \"" + v + "\"");
            o.monkeyScene = static_cast<int>(n);
            if (!seconds(v2, o.monkeySeconds))
                return refused("--monkey needs 0 to 86400 seconds, not \"" + v2 + "\"");
        }
        else if (a == "--assets" && value(v)) o.assets = v;
        else if (a == "--shot-on-exit" && value(o.shotOnExit)) {}
        else if (a == "--screen" && value(v)) {
            if (!screenSize(v, o.screen)) return refused("--screen needs WIDTHxHEIGHT, 16 to 16384 each, not \"" + v + "\"");
        }
        else if (a == "--run-for" && value(v)) {
            double s = 0;
            if (!seconds(v, s)) return refused("--run-for needs 0 to 86400 seconds, not \"" + v + "\"");
            o.runFor = static_cast<float>(s);
        }
        else if (a == "--seed" && value(v)) {
            if (!wholeNumber(v, 0, UINT32_MAX, n)) return refused("--seed needs 0 to 4294967295, not \"" + v + "\"");
            o.seed = static_cast<uint32_t>(n);
        } else {
            return refused("unknown or incomplete argument " + a);
        }
    }
    if (o.headless && o.scenario.empty() && o.sceneFile.empty() && o.monkeyScene < 0)
        return refused("--headless needs --scenario FILE or --monkey SCENE SECONDS");
    return o;
}

std::unique_ptr<Engine> makeEngine(const Options& o, ScriptRegistry& registry, AudioDevice& audio, Vec2 screen) {
    EngineConfig config;
    config.assets = o.assets;
    config.settingsFile = (o.dataDir.empty() ? Settings::defaultFolder() : fs::path(o.dataDir)) / "settings.json";
    config.seed = o.seed;
    config.screen = screen;
    config.checkLookups = o.checkLookups;
    auto engine = std::make_unique<Engine>(config, registry, audio);
    engine->setCatalogue(readCatalogue(o.assets / "scenes" / "catalogue.json"));
    return engine;
}

// Frame times of a scenario played in the window: the longest after the first
// (which is start-up, measured on its own) and how many missed the budget.
struct FrameTimes {
    static constexpr double kBudgetMs = 50;
    std::chrono::steady_clock::time_point began;
    double longestMs = 0;
    int frames = 0, longestFrame = 0, overBudget = 0;
    std::string longestScene;

    void begin() { began = std::chrono::steady_clock::now(); }
    void end(const Engine& engine) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        if (++frames == 1) return;
        overBudget += ms > kBudgetMs;
        if (ms > longestMs) longestMs = ms, longestFrame = frames, longestScene = engine.scene().name;
    }
    void report() const {
        std::cerr << "window frames: " << frames << ", longest after the first " << static_cast<int>(longestMs + 0.5)
                  << " ms (frame " << longestFrame << ", scene \"" << longestScene << "\"), " << overBudget
                  << " over " << kBudgetMs << " ms" << std::endl;
    }
};

// Headless, or in the real window when `--headless` is not given: the same
// fixed steps either way, each frame then drawn and presented (no vsync, so
// the run is as fast as the machine draws). Sound stays silent and timed by
// the steps, so a run repeats exactly.
int runScenario(const Options& o, ScriptRegistry& registry) {
    Scenario scenario;
    std::string error;
    if (!scenario.load(o.scenario, error)) {
        std::cout << o.scenario << ": " << error << std::endl;
        return 2;
    }
    std::unique_ptr<SdlWindow> window;
    if (!o.headless) {
        WindowOptions wo{.width = static_cast<int>(o.screen.x), .height = static_cast<int>(o.screen.y), .vsync = false};
        if (!(window = SdlWindow::open(o.assets, wo, error))) {
            std::cout << "no window can open here (" << error << ")" << std::endl;
            return 2;
        }
    }
    NullAudio audio;
    auto engine = makeEngine(o, registry, audio, window ? window->viewSize() : o.screen);
    TestAdNetwork ads;
    engine->ads = &ads;
    FrameTimes times;
    ScenarioHooks hooks;
    hooks.beforeFrame = [&] { times.begin(); };
    hooks.afterFrame = [&](float s) {
        audio.advance(s);
        if (!window) return;
        window->poll(false);  // the scenario is the finger; events only keep the window alive
        window->renderer().draw(engine->drawList());
        times.end(*engine);
    };
    useTestAds(hooks, *engine, ads);
    hooks.hand = [&] { return IdleHand::shownIn(*engine); };
    std::unique_ptr<Renderer> offscreen;
    if (!o.screenshots.empty()) {
        std::error_code ec;
        fs::create_directories(o.screenshots, ec);
        if (ec || !fs::is_directory(o.screenshots)) {
            std::cout << "screenshots: \"" << o.screenshots << "\" is not a folder that can be written" << std::endl;
            return 2;
        }
        if (!window && !(offscreen = makeOffscreenRenderer(o.assets, engine->screenSize(), error))) {
            std::cout << "screenshots: " << error << std::endl;
            return 2;
        }
        hooks.renderer = window ? &window->renderer() : offscreen.get();
        hooks.screenshots = o.screenshots;
    }
    int status = scenario.run(*engine, hooks);
    if (window) times.report();
    return status;
}

int runMonkeyMode(const Options& o, ScriptRegistry& registry) {
    Log::keepLines(false);  // long runs, and nothing reads the history
    NullAudio audio;
    auto engine = makeEngine(o, registry, audio, o.screen);
    TestAdNetwork ads;
    engine->ads = &ads;
    return runMonkey(*engine, o.monkeyScene, o.monkeySeconds, o.seed);
}

int runWindow(const Options& o, ScriptRegistry& registry) {
    Laps start;  // where start-up goes, logged with the first frame
    Log::keepLines(false);
    // The menu loads before the window opens, so that its pictures rasterise
    // while the renderer does; the view starts at the window's starting size.
    WindowOptions options{.fullscreen = o.fullscreen};
    auto audio = openAudio(o.assets);
    start.lap("audio");
    auto engine = makeEngine(o, registry, *audio, Vec2{float(options.width), float(options.height)});
    TestAdNetwork ads;
    engine->ads = &ads;
    // Only a person's game opens links; a scenario's keeps to the log line.
    engine->linkOpener = [](const std::string& url) {
        std::string error;
        if (!openLink(url, error)) Log::error(error);
    };
    SettingToggle::applySound(*engine);
    engine->loadScene(0);  // the menu brings the advert service and the music
    if (!o.devScene.empty()) engine->loadSceneFile(o.devScene);
    DrawList firstFrame = engine->drawList();
    options.firstFrame = &firstFrame;
    start.lap("menu");
    std::string error;
    auto window = SdlWindow::open(o.assets, options, error);
    if (!window) {
        std::cerr << "sparkle-house: " << error << "\n";
        if (error.starts_with("no display") || error.starts_with("cannot open a window"))
            std::cerr << "On a machine without a display, play it headless with a scenario:\n"
                      << "  sparkle-house --headless --scenario tests/scenarios/<file>.scn\n";
        return 1;
    }
    start.lap("window");
    double played = 0;
    bool first = true;
    while (!engine->quitRequested() && !engine->fatalError()) {
        FrameInput input = window->poll(engine->multiTouch);
        engine->setScreenSize(window->viewSize());
        float dt = window->frameTime();
        engine->frame(dt, input);
        if (first) start.lap("first frame's scripts");
        window->setCursorVisible(engine->cursorVisible);
        window->renderer().draw(engine->drawList());
        if (first) {
            start.lap("drawn and presented");
            Log::info("first frame presented " + std::to_string(start.total()) + " ms after start (" + start.text() + ")");
            first = false;
        }
        played += dt;
        if (o.runFor > 0 && played >= o.runFor) break;
    }
    if (!o.shotOnExit.empty() && !window->renderer().savePng(o.shotOnExit, error)) Log::error(error);
    return engine->fatalError() ? 1 : 0;
}

// Loads one scene file, decoding every picture and sound it names, and reports
// what is wrong with it.
int checkSceneFile(const Options& o, ScriptRegistry& registry) {
    NullAudio audio;
    AssetDecoder decoder(o.assets);
    EngineConfig config{.assets = o.assets, .assetCheck = [&](const std::string& path) { return decoder.problem(path); }};
    Engine engine(config, registry, audio);
    engine.setCatalogue(readCatalogue(o.assets / "scenes" / "catalogue.json"));  // the rooms' scenes, by name
    engine.loadSceneFile(o.sceneFile);
    if (engine.fatalError()) return 1;
    std::cout << o.sceneFile << ": ok" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Line by line even into a file or a pipe, so that a crash loses no line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 0;
    auto options = parse(argc, argv, status);
    if (!options) return status;
    ScriptRegistry registry;
    registerGameScripts(registry);
    try {
        if (!options->sceneFile.empty()) return checkSceneFile(*options, registry);
        if (options->headless && options->monkeyScene >= 0) return runMonkeyMode(*options, registry);
        if (!options->scenario.empty()) return runScenario(*options, registry);
        return runWindow(*options, registry);
    } catch (const SceneError& e) {
        Log::error(e.what());
        return 1;
    }
}
