// The whole game played headless from a first launch: twice with one seed it
// ends in the same state, and its full-screen adverts keep their distance.
#include <optional>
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
// the game binary does, and returns its end state; its log lines stay in Log::lines().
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

// Two minutes of play at least from one full-screen advert to the next, none
// in the five seconds from a celebration's start. Frames are real time, which
// runs at least as fast as the game time the pacing counts.
TEST(WholeGame, FullScreenAdvertsKeepAwayFromEachOtherAndFromCelebrations) {
    playWholeGame(1);
    constexpr uint64_t kFramesApart = 120 * 60, kFramesAfterCelebration = 5 * 60;
    std::vector<uint64_t> adverts;
    std::optional<uint64_t> celebration;
    for (const Log::Line& l : Log::lines()) {
        if (l.text.starts_with("Celebrate ")) celebration = l.frame;
        if (l.text != "HandleInterstitialOpened event received" && l.text != "RewardedAdOpening event received") continue;
        if (!adverts.empty()) {
            EXPECT_GE(l.frame - adverts.back(), kFramesApart) << "an advert at frame " << l.frame;
        }
        if (celebration) {
            EXPECT_GE(l.frame - *celebration, kFramesAfterCelebration) << "an advert at frame " << l.frame;
        }
        adverts.push_back(l.frame);
    }
    EXPECT_GE(adverts.size(), 2u) << "the pacing let too few adverts through to tell";
}

}  // namespace
}  // namespace spk::test
