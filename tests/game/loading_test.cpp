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
    std::array<bool, kRoomCount> flags;  // in house order: Bedroom, WashRoom, Living Room, Swimming Pool, ...
    int expectedScene;
    const char* log;                  // "" when the route writes none
    std::array<bool, kRoomCount> flagsAfter;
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
    std::vector<std::string> scenes;
    for (const HouseRoom& room : kHouse) scenes.push_back(h.engine().catalogue().at(room.scene).name);
    LevelSelection::pending = LevelSelection::Choice{1, scenes, {0, 0, 0, 1}};
    h.engine().loadScene(6);
    Log::clear();
    h.frames(600);  // ten seconds of bar
    EXPECT_EQ(h.engine().scene().number, 6);
    h.frames(2);
    if (r.expectedScene == 3 && !r.home && r.flags == std::array<bool, kRoomCount>{}) {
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

// A route whose files are still on their way (a browser fetching them) holds
// the bar short of its end, for as long as it takes; once they have come the
// route goes on. The fade into the room stays covered while its pictures are
// on their way, for a second at most.
struct Waiting {
    const char* name;
    bool replay;  // the Bedroom's replay, else the selection's choice
    const char* file;
    int expectedScene;
};

class LoadingWaits : public ::testing::TestWithParam<Waiting> {};

TEST_P(LoadingWaits, ForTheFilesOfItsRoute) {
    const Waiting& w = GetParam();
    Harness h(SPARKLE_ASSETS);
    std::vector<std::string> asked;
    bool here = false;
    h.sceneFilesReady = [&](const std::string& file) {
        asked.push_back(file);
        return here || file != w.file;
    };
    h.startGame().loadScene(0);
    h.frames(1);
    clearReplays();
    GameManager::Instance().homeAfterLoading = false;
    replayOf(kHouse[0].id) = {.pending = w.replay, .scene = kHouse[0].scene};
    std::vector<std::string> scenes;
    for (const HouseRoom& room : kHouse) scenes.push_back(h.engine().catalogue().at(room.scene).name);
    LevelSelection::pending = LevelSelection::Choice{1, scenes, {0, 0, 0, 1}};
    h.engine().loadScene(6);
    h.frames(60 * 30);
    EXPECT_EQ(h.engine().scene().number, 6);
    EXPECT_NE(std::find(asked.begin(), asked.end(), w.file), asked.end());

    here = true;
    h.picturesWaiting = true;
    int frames = 0;
    while (h.engine().scene().number != w.expectedScene && frames < 60 * 5) h.frames(1), ++frames;
    EXPECT_EQ(h.engine().scene().number, w.expectedScene);
    EXPECT_LT(frames, 60 * 4);  // the rest of the bar, the fade covering
    if (w.replay) return;  // a replay loads without a fade
    // Lifting takes two seconds; waiting adds at most one.
    int lifting = 0;
    while (h.engine().fading() && lifting < 60 * 5) h.frames(1), ++lifting;
    EXPECT_GT(lifting, 60 * 2 + 50);
    EXPECT_LT(lifting, 60 * 3 + 5);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadingWaits,
                         ::testing::Values(Waiting{"selection_choice", false, "3-washroom.json", 3},
                                           Waiting{"bedroom_replay", true, "2-bedroom.json", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene asked for while its files are on their way (the menu's strip, whose
// pictures a browser fetches just after the menu's first frame) waits: the
// scene on screen plays on, and the one asked for opens once they have come.
TEST(SceneFiles, ASceneAskedForWaitsOnTheOneShownUntilTheyCome) {
    for (bool byName : {false, true}) {
        Harness h(SPARKLE_ASSETS);
        bool here = false;
        h.sceneFilesReady = [&](const std::string& file) { return here || file != "1-selection.json"; };
        Engine& e = h.startGame();
        e.loadScene(0);
        h.frames(1);
        if (byName)
            e.fadeTo("1-Selection", {0, 0, 0, 1}, 20);
        else
            e.loadScene(1);
        h.frames(60 * 2);
        EXPECT_EQ(e.scene().number, 0) << "by name " << byName;
        here = true;
        h.frames(60);
        EXPECT_EQ(e.scene().number, 1) << "by name " << byName;
    }
}

}  // namespace
}  // namespace spk::test
