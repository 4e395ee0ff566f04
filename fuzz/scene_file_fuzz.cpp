// Feeds arbitrary bytes to the scene-file loader: it must refuse them with an
// error line, never crash. Built with clang's libFuzzer (fuzz/README.md).
#include <cstdint>
#include <fstream>
#include <string>

#include "game/register_game.h"
#include "platform/engine.h"
#include "platform/log.h"

using namespace spk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptRegistry registry = [] {
        ScriptRegistry r;
        registerGameScripts(r);
        Log::setSink({});
        return r;
    }();
    static const std::string file = "/tmp/sparkle-fuzz-scene-" + std::to_string(::getpid()) + ".json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    NullAudio audio;
    Engine engine({.assets = SPARKLE_ASSETS}, registry, audio);
    engine.loadSceneFile(file);
    if (!engine.fatalError())
        for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60, {});
    Log::clear();
    return 0;
}
