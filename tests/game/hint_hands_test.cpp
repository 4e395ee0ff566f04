// The small hint hands (and the arrows over the bins) point at a thing without
// hiding it: shown and bobbing for a while, a hand is never drawn over what it
// points at, and at the lowest of its bob its fingertip (the picture's bottom
// edge) comes to that thing's top edge. Where the button band leaves no room
// above a thing, its hand stands beside it, turned, and bobs toward its side.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/harness.h"

namespace spk::test {
namespace {

constexpr float kTouch = 12;  // pixels of a 1080 px high screen: the fingertip's reach to the edge

// Where the hand stands: above its thing, or beside it (turned to point across).
enum class From { Above, Left, Right };

struct HandCase {
    int scene;
    const char* hand;
    const char* target;
    From from = From::Above;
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
    // How far the fingertip comes toward the thing's near edge (pixels), at its
    // closest while the hand is level with the thing.
    float closest = -1e9f;
    for (int i = 0; i < 90; ++i) {
        h.frames(1);
        auto r = e.drawnRect(hand), t = e.drawnRect(target);
        ASSERT_TRUE(r && t);
        EXPECT_FALSE(r->overlaps(*t)) << GetParam().hand << " drawn over " << GetParam().target << " at frame " << i;
        if (GetParam().from == From::Above) {
            if (r->min.x < t->max.x && t->min.x < r->max.x) closest = std::max(closest, r->max.y - t->min.y);
        } else if (r->min.y < t->max.y && t->min.y < r->max.y) {
            closest = std::max(closest, GetParam().from == From::Left ? r->max.x - t->min.x : t->max.x - r->min.x);
        }
    }
    EXPECT_NEAR(closest, 0, kTouch) << GetParam().hand << "'s fingertip away from " << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(Hands, HintHand,
                         ::testing::Values(HandCase{2, "DoorPointing", "RackDoor1"},
                                           HandCase{2, "WiresPointing", "LWire1"},
                                           HandCase{3, "BrickP1", "DamageBrick1"},
                                           HandCase{3, "BrickP2", "DamageBrick2"},
                                           HandCase{5, "next", "MoveBtn"},
                                           HandCase{2, "LampPointing", "CAP2", From::Right},
                                           HandCase{3, "CrackPointing", "CrackBtn", From::Right},
                                           HandCase{4, "CrackPointing", "Tv"},
                                           HandCase{5, "CrackPointing", "tilecrack"},
                                           HandCase{5, "PipePointing", "PipeBtn", From::Left},
                                           HandCase{2, "BinPointing", "dustbin"},
                                           HandCase{3, "BinPointing", "dustbin"},
                                           HandCase{4, "BinPointing", "dustbin"},
                                           HandCase{5, "BinPointing", "dustbin"}),
                         [](const auto& info) { return std::string(info.param.hand) + std::to_string(info.param.scene); });

}  // namespace
}  // namespace spk::test
