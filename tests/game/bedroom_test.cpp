// The Bedroom's edges: stains, the bin's bounds, the snap distance, the hint
// wiggle, the screw bar, the lid, the cap panel and the pause.
#include <gtest/gtest.h>

#include "register_game.h"
#include "interaction/garbage_drag.h"
#include "interaction/placement_drag.h"
#include "repairs/bedroom/lamp_repair.h"
#include "platform/scene_loader.h"
#include "rooms/bedroom.h"
#include "support/harness.h"

namespace spk::test {
namespace {

class Bedroom : public ::testing::Test {
protected:
    Bedroom() : h(SPARKLE_ASSETS) {
        h.startGame().loadScene(2);
        h.frames(2);
    }
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    Vec2 at(const std::string& name) { return obj(name).position().xy(); }
    LampRepair& room() { return *obj("Bed Room").script<LampRepair>(); }
    // Moves the pointer (held) so that `anchor` lands on `target`.
    void bring(const std::string& anchor, Vec2 target) {
        h.moveTo(h.engine().pointerWorld() + (target - at(anchor)));
    }
    Harness h;
};

TEST_F(Bedroom, StainInvisibleAtTheEleventhContactFinishedAtTheTwelfth) {
    h.down(at("Spong"));
    Vec2 dirt = at("Dirt1");
    for (int contact = 1; contact <= 11; ++contact) {
        bring("SpongeCollider", dirt);
        bring("SpongeCollider", dirt + Vec2{0, 1.2f});
    }
    EXPECT_NEAR(obj("Dirt1").get<Sprite>()->color.a, -0.045f, 1e-5);
    EXPECT_TRUE(obj("Dirt1").get<BoxCollider2D>()->enabled);
    EXPECT_EQ(room().counters.DirtCount, 1);
    h.frames(30);  // staying away, or staying on, is no new contact
    bring("SpongeCollider", dirt);
    h.frames(30);
    EXPECT_FALSE(obj("Dirt1").get<BoxCollider2D>()->enabled);
    EXPECT_EQ(room().counters.DirtCount, 2);
    EXPECT_EQ(room().taskCount, 1);
    EXPECT_EQ(obj("DirtPoint1").get<Sprite>()->color.a, 0);
}

// The working particles come out where the tool touches the stain.
struct Working {
    const char* tool;
    const char* collider;
    const char* stain;
    const char* particles;
    friend void PrintTo(const Working& w, std::ostream* os) { *os << w.tool << " on " << w.stain; }
};

class WorkingParticles : public Bedroom, public ::testing::WithParamInterface<Working> {};

TEST_P(WorkingParticles, BurstAtTheTool) {
    const Working& w = GetParam();
    h.down(at(w.tool));
    bring(w.collider, at(w.stain) + Vec2{0.1f, 0.05f});  // a little off the stain's centre
    auto& emitter = *obj(w.particles).get<ParticleEmitter>();
    ASSERT_FALSE(emitter.particles.empty());
    Vec2 tool = at(w.collider);
    EXPECT_NEAR((emitter.particles.front().pos - tool).length(), 0, 0.2f);  // born there, one step out
    EXPECT_NEAR((at(w.particles) - tool).length(), 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Tools, WorkingParticles,
                         ::testing::Values(Working{"WaterBrush", "MobCollider", "Water1", "Waterparticles"},
                                           Working{"WebBrush", "WebCollider", "Web2", "Smoke"},
                                           Working{"Spong", "SpongeCollider", "Dirt3", "SpongParticles"}));

struct BinPoint {
    Vec2 p;
    bool accepted;
};

class BinBounds : public Bedroom, public ::testing::WithParamInterface<BinPoint> {};

TEST_P(BinBounds, AcceptedOnlyStrictlyInside) {
    h.down(at("G1"));
    h.moveTo(GetParam().p);
    EXPECT_EQ(obj("G1").tag == "Untagged", GetParam().accepted);
    h.up();
    h.frames(30);
    if (!GetParam().accepted) {
        EXPECT_NEAR((at("G1") - obj("G1").script<GarbageDrag>()->StartPosition.xy()).length(), 0, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, BinBounds,
                         ::testing::Values(BinPoint{{2.52f, -1.1f}, false}, BinPoint{{2.54f, -1.1f}, true},
                                           BinPoint{{3.69f, -1.1f}, true}, BinPoint{{3.71f, -1.1f}, false},
                                           BinPoint{{3.1f, -0.67f}, true}, BinPoint{{3.1f, -0.65f}, false},
                                           BinPoint{{3.1f, -1.59f}, true}, BinPoint{{3.1f, -1.61f}, false}));

TEST_F(Bedroom, GlideBackInterruptedByAnotherPressFinishesAtOnce) {
    auto* g1 = obj("G1").script<GarbageDrag>();
    h.down(at("G1"));
    h.moveTo({0, 0});
    h.up();
    h.frames(3);  // G1 is gliding home
    h.down(at("G2"));
    EXPECT_EQ(obj("G1").position(), g1->StartPosition);
    EXPECT_EQ(obj("G1").localScale, g1->StartScale);
    EXPECT_EQ(obj("G1").get<Sprite>()->order, 6);
}

TEST_F(Bedroom, PlacementSnapsAtExactlyPointSeven) {
    for (float extra : {0.0f, 1e-4f}) {
        std::string p = extra == 0 ? "P1" : "P2";
        std::string shadow = extra == 0 ? "Shadow1" : "Shadow2";
        GameObject& o = obj(p);
        Vec3 s = obj(shadow).position();
        o.setPosition({s.x + 0.7f + extra, s.y, 0});
        ASSERT_EQ((o.position().xy() - s.xy()).length() <= 0.7f, extra == 0);
        h.down(o.position().xy());  // pressed at its centre and held still
        h.frames(2);
        EXPECT_EQ(o.script<PlacementDrag>() == nullptr, extra == 0) << p;
        h.up();
        h.frames(30);
    }
    EXPECT_EQ(room().taskCount, 1);
}

TEST_F(Bedroom, HintWiggleSkipsPlacedObjectsAndEndsPastTheLast) {
    // Placed objects have lost their placement script.
    for (const char* placed : {"P2", "P12"}) obj(placed).remove(*obj(placed).script<PlacementDrag>());
    h.frames(1);
    EXPECT_EQ(room().EffectCount, 1);
    h.frames(3 * 60 + 5);  // P1's turn is over: P2 is skipped
    EXPECT_EQ(room().EffectCount, 3);
    h.frames(9 * 3 * 60 + 60);  // P3 ... P11; P12 is placed and there is no P13
    EXPECT_EQ(room().EffectCount, 13);
    float before = obj("P1").localEuler.z;
    h.frames(5 * 60);
    EXPECT_EQ(obj("P1").localEuler.z, before);
}

// A toy snapped while the hint wiggle has it ends straight wherever the
// rocking was, and the wiggle moves on to the next toy at once.
class SnapDuringWiggle : public Bedroom, public ::testing::WithParamInterface<int> {};

TEST_P(SnapDuringWiggle, EndsStraightAndTheWiggleMovesOn) {
    h.frames(GetParam());
    ASSERT_EQ(room().EffectCount, 1);  // P1 is the one being rocked
    float p2 = obj("P2").localEuler.z;
    h.down(at("P1"));
    bring("P1", at("Shadow1"));
    ASSERT_EQ(obj("P1").script<PlacementDrag>(), nullptr);
    h.up();
    EXPECT_EQ(room().EffectCount, 2);
    EXPECT_NEAR(obj("P2").localEuler.z, p2 + 2.5f, 1e-4);
    h.frames(30);  // the snap's own turn to straight
    float worst = 0;
    for (int f = 0; f < 3 * 60; ++f) {  // past the end the snapped toy's wiggle would have had
        h.frames(1);
        worst = std::max(worst, std::abs(obj("P1").localEuler.z));
    }
    EXPECT_LT(worst, 1e-3f);  // no rocking once it is placed
}

// Frames into the room: in the wiggle's first delay, rocking out, rocking back.
INSTANTIATE_TEST_SUITE_P(Moments, SnapDuringWiggle, ::testing::Values(30, 2 * 60 + 15, 2 * 60 + 45));

// Turning the screw head: every second frame of real turning grows the bar.
class ScrewBar : public Bedroom {
protected:
    ScrewBar() {
        h.down(at("CAP2"));  // not armed yet: nothing happens
        h.up();
        EXPECT_FALSE(obj("MiniGame").activeSelf());
        obj("CAP2").get<BoxCollider2D>()->enabled = true;
        h.down(at("CAP2"));
        h.up();
        h.frames(2);
        h.down(at("screw driver"));
        bring("screw driver", at("ScrewDTop") + Vec2{0, 0.96f});  // its tip on the head
        h.up();
        centre = at("ScrewDTop");
        h.down(centre + Vec2{0.5f, 0});
    }
    float bar() { return obj("InLayer").get<Sprite>()->size.y; }
    Vec2 centre;
    float angle = 0;
    void turn() {
        angle += 0.2f;
        h.moveTo(centre + Vec2{std::cos(angle), std::sin(angle)} * 0.5f);
    }
};

TEST_F(ScrewBar, HoldingStillDoesNotFillIt) {
    h.frames(120);
    EXPECT_EQ(bar(), 0);
}

TEST_F(ScrewBar, TwentyNineGrowthsThenTheThirtiethChangeFinishes) {
    int growths = 0;
    float last = bar();
    for (int frame = 0; frame < 200 && room().ScrewCount == 0; ++frame) {
        turn();
        if (bar() > last) ++growths, last = bar();
    }
    EXPECT_EQ(growths, 29);
    EXPECT_NEAR(last, 0.065f * 29, 1e-4);
    EXPECT_EQ(room().ScrewCount, 1);  // the 30th change finished the screw
    EXPECT_EQ(bar(), 0);  // emptied for the next screw
    EXPECT_EQ(obj("ScrewDTop").script<LampScrewTurn>(), nullptr);
}

TEST_F(Bedroom, LidReleasedShortJumpsBackAndWobblesNoMore) {
    obj("MiniGame").setActive(true);
    room().lidReturn();
    h.frames(100);
    ASSERT_NEAR(at("Boxlid").x, -3.8f, 1e-3);
    h.frames(30);  // wobbling now
    EXPECT_NE(obj("Boxlid").localEuler.z, 0);
    h.down(at("Boxlid"));
    h.moveTo(at("BOX") + Vec2{-1.0f, 0});
    h.up();
    EXPECT_NEAR(at("Boxlid").x, -3.8f, 1e-4);
    EXPECT_NEAR(at("Boxlid").y, -0.94f, 1e-4);
    h.frames(60);
    EXPECT_EQ(obj("Boxlid").localEuler.z, 0);
}

TEST_F(Bedroom, CapPanelOpensOneSecondAfterTheEighthScrewAndPauseDelaysIt) {
    obj("MiniGame").setActive(true);
    room().ScrewTight = true;
    for (int i = 0; i < 4; ++i) room().ScrewClose();
    room().PauseBtn();
    h.frames(120);
    room().ResumeBtn();
    h.frames(58);
    EXPECT_FALSE(obj("Mini2").activeSelf());
    h.frames(3);
    EXPECT_TRUE(obj("Mini2").activeSelf());
}

TEST_F(Bedroom, PauseDialogCoversTheRoom) {
    room().PauseBtn();
    float turned = obj("Frame1").localEuler.z;
    h.down(at("Frame1"));
    h.up();
    EXPECT_EQ(room().taskCount, 0);  // the dialog lies over the crooked picture
    h.frames(60);
    EXPECT_EQ(obj("Frame1").localEuler.z, turned);
    room().ResumeBtn();
    h.down(at("Frame1"));
    h.up();
    EXPECT_EQ(room().taskCount, 1);
    h.frames(70);
    EXPECT_NEAR(obj("Frame1").localEuler.z, -1.5f, 1e-3);
    h.down(at("Frame1"));  // a second press does nothing
    h.up();
    EXPECT_EQ(room().taskCount, 1);
}

TEST_F(Bedroom, TwoTasksInOneFrameAcrossTheTotalStillEndTheCleaning) {
    room().taskCount = 34;
    room().TaskIncrement();
    room().TaskIncrement();
    h.frames(1);
    EXPECT_TRUE(obj("CAP2").get<BoxCollider2D>()->enabled);
    h.frames(70);
    EXPECT_FALSE(obj("TaskBar").activeSelf());
}

}  // namespace
}  // namespace spk::test
