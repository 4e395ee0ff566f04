// A room's end as a party, in each room: it comes at the end of the cleaning
// and of the repair, over the room but under its buttons and dialogs, takes
// no press, gives way to the repair as it opens, keeps the next-room
// button's timing, waits out the pause and goes.
#include "game/celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "rooms/room_controller.h"
#include "support/harness.h"

namespace spk::test {
namespace {

struct RoomEnd {
    const char* name;
    int scene;
    const char* entry;     // pressed to open the repair once the room is clean
    const char* repairEnd; // the controller's operation the repair's last step calls
    bool (*nextUp)(Engine&);  // whether the way on has come up
    const char* wayOnArt;     // drawn for the way on
};

void PrintTo(const RoomEnd& r, std::ostream* os) { *os << r.name; }

constexpr const char* kNextArt = "art/common/next_button.svg";

bool nextButtonUp(Engine& e) { return e.find("NextSceenBtn")->activeInHierarchy(); }
bool endButtonsUp(Engine& e) { return e.find("EndBtns")->get<Animator>()->enabled; }

class CelebrationAt : public ::testing::TestWithParam<RoomEnd> {
protected:
    CelebrationAt() : h(SPARKLE_ASSETS) {
        Engine& e = h.startGame();
        e.loadScene(0);  // the menu brings the advert service the pool's end asks for
        h.frames(1);
        e.loadScene(GetParam().scene);
        h.frames(2);
    }
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    const HouseRoom& house() { return *roomInScene(GetParam().scene); }
    RoomController& room() { return *obj(house().controller).script<RoomController>(); }
    Celebration& party() { return *obj("Celebration").script<Celebration>(); }
    bool logged(const std::string& text) {
        auto& all = Log::lines();
        return std::any_of(all.begin(), all.end(), [&](const Log::Line& l) { return l.text == text; });
    }
    // Where the draw list draws `path` last, or -1.
    int drawnAt(const std::string& path) {
        DrawList dl = h.engine().drawList();
        for (int i = static_cast<int>(dl.items.size()) - 1; i >= 0; --i)
            if (dl.items[i].path == path) return i;
        return -1;
    }
    bool showing() { return drawnAt("art/common/confetti1.svg") >= 0 && obj("Dancer").activeInHierarchy(); }
    void tap(const std::string& name) {
        h.down(obj(name).position().xy());
        h.frames(2);
        h.up();
    }
    static constexpr int kPartyFrames = static_cast<int>(Celebration::kLength * 60) + 2;
    Harness h;
};

TEST_P(CelebrationAt, EndOfCleaningPartiesUnderTheButtonsAndGivesWayToTheRepair) {
    EXPECT_FALSE(showing());
    room().taskCount = kRooms[index(house().id)].totalTasks;
    h.frames(1);
    EXPECT_TRUE(logged("Celebrate Cleaned"));
    EXPECT_TRUE(showing());
    // Over the room, under its buttons.
    EXPECT_LT(drawnAt("art/common/confetti1.svg"), drawnAt("art/common/pause_button.svg"));
    EXPECT_LT(drawnAt("art/common/sponge_dance1.svg"), drawnAt("art/common/pause_button.svg"));
    // The repair's entry is armed at once and a press reaches it through the
    // party, which gives way: no confetti over the repair as it opens.
    h.frames(30);
    ASSERT_TRUE(party().playing());
    tap(GetParam().entry);
    EXPECT_TRUE(obj("MiniGame").activeSelf());
    EXPECT_EQ(drawnAt("art/common/confetti1.svg"), -1);
    h.frames(static_cast<int>(0.5f * 60));
    EXPECT_FALSE(party().playing());
    EXPECT_FALSE(showing());
    EXPECT_TRUE(obj("CleanCheer").get<SoundSource>()->isPlaying());
}

TEST_P(CelebrationAt, EndOfRepairPartiesAndTheWayOnComesUpAtOnce) {
    EXPECT_FALSE(GetParam().nextUp(h.engine()));
    ASSERT_TRUE(room().call(GetParam().repairEnd));
    EXPECT_TRUE(GetParam().nextUp(h.engine()));
    h.frames(1);
    EXPECT_TRUE(logged("Celebrate Repaired"));
    EXPECT_TRUE(showing());
    EXPECT_TRUE(obj("Fanfare").get<SoundSource>()->isPlaying());
    EXPECT_GT(drawnAt(GetParam().wayOnArt), drawnAt("art/common/confetti1.svg")) << "the way on shows over the party";
    // The spoken cheer comes after the fanfare has begun, as the room says.
    const int voiceFrame = static_cast<int>(party().voiceDelay * 60);
    h.frames(voiceFrame - 2);
    EXPECT_FALSE(obj("RepairCheer").get<SoundSource>()->isPlaying());
    h.frames(2);
    EXPECT_TRUE(obj("RepairCheer").get<SoundSource>()->isPlaying());
    EXPECT_FALSE(obj("CleanCheer").get<SoundSource>()->isPlaying());
    h.frames(kPartyFrames - voiceFrame);
    EXPECT_FALSE(showing());
    EXPECT_TRUE(GetParam().nextUp(h.engine()));
}

TEST_P(CelebrationAt, PauseHidesItAndItCarriesOnAfter) {
    Celebration::celebrate(party(), Celebration::Moment::Repaired);
    h.frames(60);
    room().PauseBtn();
    h.frames(1);
    EXPECT_FALSE(showing());  // the pause dialog stays clear
    h.frames(5 * 60);
    room().ResumeBtn();
    h.frames(1);
    EXPECT_TRUE(showing());
    h.frames(kPartyFrames - 60);
    EXPECT_FALSE(party().playing());
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, CelebrationAt,
    ::testing::Values(RoomEnd{"Bedroom", 2, "CAP2", "BackBtn", nextButtonUp, kNextArt},
                      RoomEnd{"WashRoom", 3, "CrackBtn", "EndBtnIn", nextButtonUp, kNextArt},
                      RoomEnd{"LivingRoom", 4, "Tv", "EndBtnIn", nextButtonUp, kNextArt},
                      RoomEnd{"SwimmingPool", 5, "tilecrack", "EndSceen", endButtonsUp,
                              "art/common/dialog_panel.svg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
