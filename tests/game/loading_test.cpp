// The loading screen's routes: which flag wins, the flag cleared, the scene
// loaded and the log line written.
#include "game/house.h"
#include <gtest/gtest.h>

#include "ads/mob_ads_network.h"
#include "game/game_manager.h"
#include "flow/level_selection.h"
#include "flow/loading_s.h"
#include "register_game.h"
#include "platform/scene_loader.h"
#include "rooms/room_controller.h"
#include "support/harness.h"

namespace spk::test {
namespace {

struct Route {
    const char* name;
    bool home;
    std::array<bool, 4> flags;  // Bedroom, WashRoom, Living Room, Swimming Pool
    int expectedScene;
    const char* log;                  // "" when the route writes none
    std::array<bool, 4> flagsAfter;
};

class LoadingRoutes : public ::testing::TestWithParam<Route> {
protected:
    LoadingRoutes() : h(SPARKLE_ASSETS) {
        Engine& e = h.startGame();
        e.loadScene(0);  // the menu brings the advert service
        h.frames(1);
    }
    Harness h;
};

TEST_P(LoadingRoutes, FirstMatchingRouteWins) {
    const Route& r = GetParam();
    for (const HouseRoom& room : kHouse) replayOf(room.id) = {.pending = r.flags[index(room.id)], .scene = room.scene};
    GameManager::Instance().homeAfterLoading = r.home;
    LevelSelection::pending = LevelSelection::Choice{1, {"2-Bedroom", "3-WashRoom", "4-Living Room", "5-Swimming Pool"}, {0, 0, 0, 1}};
    h.engine().loadScene(6);
    Log::clear();
    h.frames(600);  // ten seconds of bar
    EXPECT_EQ(h.engine().scene().number, 6);
    h.frames(2);
    if (r.expectedScene == 3 && !r.home && r.flags == std::array<bool, 4>{}) {
        // The level selection's choice fades: still here until covered.
        EXPECT_TRUE(h.engine().fading());
        h.frames(150);
    }
    EXPECT_EQ(h.engine().scene().number, r.expectedScene);
    std::vector<std::string> logs;
    for (auto& l : Log::lines()) logs.push_back(l.text);
    if (*r.log) EXPECT_EQ(logs, std::vector<std::string>{r.log});
    else EXPECT_TRUE(logs.empty());
    for (const HouseRoom& room : kHouse) EXPECT_EQ(replayOf(room.id).pending, r.flagsAfter[index(room.id)]) << room.controller;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadingRoutes,
    ::testing::Values(
        Route{"home_wins_and_leaves_flags", true, {true, false, true, false}, 0, "Ad Here 1", {true, false, true, false}},
        Route{"bedroom_replay", false, {true, false, false, false}, 2, "Ad Here 2", {false, false, false, false}},
        Route{"washroom_replay_is_silent", false, {false, true, false, false}, 3, "", {}},
        Route{"earlier_flag_wins", false, {false, false, true, true}, 4, "", {false, false, false, true}},
        Route{"pool_replay", false, {false, false, false, true}, 5, "", {}},
        Route{"selection_choice", false, {}, 3, "Ad Here 3", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
