// The level strip under presses and slide completions in every order: a
// finger on the arrows, fast or slow, never takes the strip past its rooms,
// and each arrow is live exactly where its direction has a room.
#include <gtest/gtest.h>

#include "flow/level_selection.h"
#include "game/house.h"
#include "support/harness.h"

namespace spk::test {
namespace {

struct Presses {
    const char* name;
    const char* arrows;  // 'n' next, 'p' previous, each pressed as a finger would; '.' a slide's time
    int framesBetween;   // after each release (a slide takes 9 frames)
    int position;
};

class Strip : public ::testing::TestWithParam<Presses> {
protected:
    Strip() : h(SPARKLE_ASSETS) {
        h.startGame().loadScene(1);
        h.frames(90);  // the fade lifts
    }
    Button& arrow(const char* name) { return *h.engine().find(name)->get<Button>(); }
    // A press and a release on a user-interface button, where the finger sees it.
    void press(const char* name) {
        Engine& e = h.engine();
        h.down(e.screenToWorld(e.widgetScreenRect(*e.find(name))->center()));
        h.up();
    }
    Harness h;
};

TEST_P(Strip, StaysWithinTheRoomsAndItsArrowsFollow) {
    const Presses& c = GetParam();
    for (const char* a = c.arrows; *a; ++a) {
        if (*a == '.') {
            h.frames(20);
            continue;
        }
        press(*a == 'n' ? "NextBtn" : "PreviousBtn");
        h.frames(c.framesBetween);
    }
    h.frames(30);  // every slide and completion over
    LevelSelection& s = *h.engine().find("Selection")->script<LevelSelection>();
    EXPECT_EQ(s.PressCount, c.position);
    EXPECT_EQ(h.engine().find("TextShow")->get<Text>()->text, s.LevelName.at(c.position));
    EXPECT_EQ(arrow("NextBtn").interactable, c.position < static_cast<int>(kRoomCount) - 1);
    EXPECT_EQ(arrow("PreviousBtn").interactable, c.position > 0);
    press("NextBtn");  // the press after a run once read a room before the first
    press("PreviousBtn");
    h.frames(30);
    EXPECT_GE(s.PressCount, 0);
    EXPECT_LE(s.PressCount, static_cast<int>(kRoomCount) - 1);
}

// A room chosen while a slide runs: the slide's end gives no arrow back, and
// the strip stays on the room that loads.
TEST_F(Strip, ARoomChosenDuringASlideKeepsTheStripOnIt) {
    press("NextBtn");
    h.frames(2);
    LevelSelection& s = *h.engine().find("Selection")->script<LevelSelection>();
    s.SelectionBtn(s.PressCount);
    const std::string chosen = s.LevelName.at(s.PressCount);
    h.frames(12);  // the slide is over
    EXPECT_FALSE(arrow("NextBtn").interactable);
    EXPECT_FALSE(arrow("PreviousBtn").interactable);
    s.NextBtn();
    s.SelectionBtn(0);
    h.frames(2);
    EXPECT_EQ(h.engine().find("TextShow")->get<Text>()->text, chosen);
    ASSERT_NE(s.chosenScene(), nullptr);
    EXPECT_EQ(*s.chosenScene(), s.SceenName.at(1));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Strip,
    // The way back comes alive only once a slide is over, so a quick "back"
    // after "next" is not taken.
    ::testing::Values(Presses{"ThreeNextsWithinASlide", "nnn", 0, 3}, Presses{"FourNextsWithinASlide", "nnnn", 0, 3},
                      Presses{"ToTheEndAndBackQuickly", "nnnppp", 0, 3},
                      Presses{"ToTheEndAndBackSlowly", "nnnppp", 20, 0},
                      Presses{"BackBeforeTheFirstSlideEnds", "np", 1, 1},
                      Presses{"PreviousAtTheFirstRoom", "pp", 0, 0},
                      // Both arrows live, then presses within about 67 ms while older
                      // slides end: no late completion revives an arrow at an end.
                      Presses{"OnBackBackAtTheSecondRoom", "n.npp", 0, 0},
                      Presses{"OnBackOnAtTheLastButOne", "nn.npnn", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
