// Feeds arbitrary bytes to the scene-file loader: it must refuse them with an
// error line, or build a scene that then survives a few hundred frames of
// seeded presses and drags. Built with clang's libFuzzer (fuzz/README.md).
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "game/register_game.h"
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
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    NullAudio audio;
    Engine engine({.assets = SPARKLE_ASSETS}, registry, audio);
    engine.setCatalogue(catalogue);
    TestAdNetwork ads;
    engine.ads = &ads;
    // As in the game, the menu comes first: it brings the advert service and the music.
    engine.loadScene(0);
    engine.frame(1.0f / 60, {});
    engine.loadSceneFile(file);
    // The same input plays the same way, so a crash repeats.
    std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string_view>{}({reinterpret_cast<const char*>(data), size})));
    if (!engine.fatalError()) playRandomly(engine, 5, rng);
    return 0;
}
