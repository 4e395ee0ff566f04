// Feeds arbitrary bytes to the scene-file loader: it must refuse them with an
// error line, or build a scene that runs a few frames. With
// SPARKLE_FUZZ_PLAY=SECONDS the scene is played that long with the monkey's
// seeded presses and drags instead. Built with clang's libFuzzer
// (fuzz/README.md).
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "register_game.h"
#include "platform/ads/test_ad_network.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "runner/monkey.h"

using namespace spk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptRegistry registry = [] {
        ScriptRegistry r;
        registerGameScripts(r);
        Log::setSink({});
        Log::keepLines(false);
        return r;
    }();
    static const auto catalogue = readCatalogue(SPARKLE_ASSETS "/scenes/catalogue.json");
    static const std::string file = "/tmp/sparkle-fuzz-scene-" + std::to_string(::getpid()) + ".json";
    static const double play = [] {
        const char* s = std::getenv("SPARKLE_FUZZ_PLAY");
        return s ? std::atof(s) : 0.0;
    }();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    NullAudio audio;
    Engine engine({.assets = SPARKLE_ASSETS}, registry, audio);
    engine.setCatalogue(catalogue);
    TestAdNetwork ads;
    engine.ads = &ads;
    if (play <= 0) {
        engine.loadSceneFile(file);
        for (int i = 0; i < 3 && !engine.fatalError(); ++i) engine.frame(1.0f / 60, {});
        return 0;
    }
    // Played as in the game: the menu comes first, with the advert service and the music.
    engine.loadScene(0);
    engine.frame(1.0f / 60, {});
    engine.loadSceneFile(file);
    if (engine.fatalError()) return 0;
    // The same input plays the same way, so a crash repeats.
    std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string_view>{}({reinterpret_cast<const char*>(data), size})));
    playRandomly(engine, play, rng);
    return 0;
}
