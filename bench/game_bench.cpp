// The game's own scenes: how long each catalogue scene takes to load, and the
// game logic of a frame while each room's scenario plays it (headless, no
// drawing), as a median and the worst frame (which includes scene loads).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "register_game.h"
#include "platform/ads/test_ad_network.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "runner/scenario.h"

namespace spk {
namespace {

using Clock = std::chrono::steady_clock;

struct Game {
    ScriptRegistry registry;
    NullAudio audio;
    TestAdNetwork ads;
    std::unique_ptr<Engine> engine;

    Game() {
        Log::setSink([](const Log::Line&) {});
        registerGameScripts(registry);
        engine = std::make_unique<Engine>(EngineConfig{.assets = SPARKLE_ASSETS}, registry, audio);
        engine->ads = &ads;
        engine->setCatalogue(readCatalogue(std::filesystem::path(SPARKLE_ASSETS) / "scenes/catalogue.json"));
    }
};

void BM_SceneLoad(benchmark::State& state) {
    Game game;
    const int scene = static_cast<int>(state.range(0));
    state.SetLabel(game.engine->catalogue().at(scene).name);
    for (auto _ : state) {
        game.engine->loadScene(scene);  // no frame running: loads at once
        benchmark::DoNotOptimize(game.engine->scene());
    }
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The engine's frame times while a room's scenario plays, in microseconds.
void BM_RoomLogic(benchmark::State& state, const char* scenario) {
    std::vector<double> frames;
    for (auto _ : state) {
        Game game;
        Scenario play;
        std::string error;
        if (!play.load(std::string(SPARKLE_SCENARIOS) + "/" + scenario, error)) return state.SkipWithError(error.c_str());
        ScenarioHooks hooks;
        useTestAds(hooks, *game.engine, game.ads);
        Clock::time_point began;
        hooks.beforeFrame = [&] { began = Clock::now(); };
        hooks.afterFrame = [&](float s) {
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
            game.audio.advance(s);
        };
        if (play.run(*game.engine, hooks) != 0) return state.SkipWithError("the scenario failed");
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size()) / state.iterations();
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["max_us"] = frames.back();
}
BENCHMARK_CAPTURE(BM_RoomLogic, Bedroom, "bedroom.scn")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomLogic, WashRoom, "washroom.scn")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomLogic, LivingRoom, "living_room.scn")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomLogic, SwimmingPool, "swimming_pool.scn")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace spk
