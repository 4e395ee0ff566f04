// The whole game played twice with one seed ends in the same state.
#include <sstream>

#include <gtest/gtest.h>

#include "register_game.h"
#include "platform/ads/test_ad_network.h"
#include "platform/scene_loader.h"
#include "runner/end_state.h"
#include "runner/scenario.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// Plays tests/scenarios/game/whole_game.scn headless from a first launch, as
// the game binary does, and returns its end state.
std::string playWholeGame(uint32_t seed) {
    Harness h(SPARKLE_ASSETS);  // a fresh folder and log
    registerGameScripts(h.registry);
    NullAudio audio;
    TestAdNetwork ads;
    Engine e({.assets = SPARKLE_ASSETS, .settingsFile = h.dir() / "settings.json", .seed = seed}, h.registry, audio);
    e.setCatalogue(readCatalogue(SPARKLE_ASSETS "/scenes/catalogue.json"));
    e.ads = &ads;
    ScenarioHooks hooks;
    useTestAds(hooks, e, ads);
    hooks.afterFrame = [&](float seconds) { audio.advance(seconds); };
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(scenario.load(SPARKLE_TEST_SCENARIOS "/../game/whole_game.scn", error)) << error;
    ::testing::internal::CaptureStdout();
    int status = scenario.run(e, hooks);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out.substr(out.rfind('\n', out.size() - 2) + 1);
    return endState(e);
}

TEST(Determinism, WholeGameTwiceWithOneSeedEndsAlike) {
    std::string first = playWholeGame(7), second = playWholeGame(7);
    EXPECT_NE(first.find("settings file:\n{"), std::string::npos) << "no settings were stored";
    if (digest(first) == digest(second)) return;
    // The first line that differs says where the runs parted.
    std::istringstream a(first), b(second);
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);)
        if (x != y) return ADD_FAILURE() << "first run:  " << x << "\nsecond run: " << y;
    ADD_FAILURE() << "one run's end state is longer than the other's";
}

}  // namespace
}  // namespace spk::test
