// The small hint hands point at a thing without hiding it: shown and bobbing
// for a while, a hand is never drawn over what it points at, and at the
// lowest of its bob its fingertip (the picture's bottom edge) comes to that
// thing's edge.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {

constexpr float kTouch = 12;  // pixels of a 1080 px high screen: the fingertip's reach to the edge

struct HandCase {
    int scene;
    const char* hand;
    const char* target;
    friend void PrintTo(const HandCase& c, std::ostream* os) { *os << c.hand; }
};

class HintHand : public ::testing::TestWithParam<HandCase> {
protected:
    HintHand() : h(SPARKLE_ASSETS) {
        Engine& e = h.startGame();
        e.setScreenSize({1620, 1080});
        e.loadScene(GetParam().scene);
        h.frames(2);
    }
    // Switches o and what holds it on, its picture too, as its steps would show it.
    static void show(GameObject& o) {
        for (GameObject* p = &o; p; p = p->parent()) p->setActive(true);
        if (auto* s = o.get<Sprite>()) s->enabled = true;
        if (auto* i = o.get<Image>()) i->enabled = true;
    }
    Harness h;
};

TEST_P(HintHand, PointsAtItsThingWithoutCoveringIt) {
    Engine& e = h.engine();
    GameObject& hand = *e.find(GetParam().hand);
    GameObject& target = *e.find(GetParam().target);
    show(target);
    show(hand);
    float lowest = -1e9f;  // the hand's bottom edge, pixels down the screen
    for (int i = 0; i < 90; ++i) {
        h.frames(1);
        auto r = e.drawnRect(hand), t = e.drawnRect(target);
        ASSERT_TRUE(r && t);
        EXPECT_FALSE(r->overlaps(*t)) << GetParam().hand << " drawn over " << GetParam().target << " at frame " << i;
        if (r->min.x < t->max.x && t->min.x < r->max.x && r->max.y > lowest) lowest = r->max.y;
    }
    auto t = e.drawnRect(target);
    EXPECT_NEAR(lowest, t->min.y, kTouch) << GetParam().hand << "'s fingertip away from " << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(Hands, HintHand,
                         ::testing::Values(HandCase{2, "DoorPointing", "RackDoor1"},
                                           HandCase{2, "WiresPointing", "LWire1"},
                                           HandCase{3, "BrickP1", "DamageBrick1"},
                                           HandCase{3, "BrickP2", "DamageBrick2"},
                                           HandCase{5, "next", "MoveBtn"}),
                         [](const auto& info) { return std::string(info.param.hand); });

}  // namespace
}  // namespace spk::test
