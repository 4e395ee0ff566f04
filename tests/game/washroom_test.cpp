// The WashRoom's edges: the mirror and the crack, the colour pulse, the
// next-level button's wait, and the wall repair's bricks, dip, rubbing,
// coats and pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "interaction/placement_drag.h"
#include "repairs/washroom/mini_game.h"
#include "repairs/washroom/pipe_drag.h"
#include "rooms/washroom.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// Plays the washroom scene through a harness: input goes in as taps and drags at the objects' own
// positions, time passes by counted frames, and the results are read back from components, room
// counters and the log. The constructor loads scene 3, so a test begins in the room itself. Repair
// tests then open MiniGame and either work from the bricks or enter the sequence later by calling
// one of its methods. Sequence progress sits in static members of WallRepair, which some tests
// also set by hand. Waits are checked from both sides, at 60 frames to the second.
class WashRoom : public ::testing::Test {
protected:
    WashRoom() : h(SPARKLE_ASSETS) {
        h.startGame().loadScene(3);
        h.frames(2);
    }
    // The result of find is dereferenced unchecked, so the name must belong to an object of the
    // loaded scene.
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    Vec2 at(const std::string& name) { return obj(name).position().xy(); }
    WashRoomController& room() { return *obj("WashRoom").script<WashRoomController>(); }
    WallRepair& mini() { return *obj("MiniGame").script<WallRepair>(); }
    float alpha(const std::string& name) { return obj(name).get<Sprite>()->color.a; }
    void tap(Vec2 p) {
        h.down(p);
        h.up();
    }
    // Switches the repair on directly, so these tests need neither the crack nor the 35 tasks that
    // unlock it. Two frames pass before a test touches anything in it.
    void openRepair() {
        obj("MiniGame").setActive(true);
        h.frames(2);
    }
    bool logged(const std::string& line) {
        auto& all = Log::lines();
        return std::any_of(all.begin(), all.end(), [&](const Log::Line& l) { return l.text == line; });
    }
    Harness h;
};

TEST_F(WashRoom, MirrorCountsOnceAndSparklesWhereItHangs) {
    // Read before the taps, because the later check is that tapping the mirror leaves the emitter
    // where it was.
    Vec2 sparkle = at("BtnParticles");
    tap(at("MirrorBtn"));
    tap(at("MirrorBtn"));
    EXPECT_EQ(room().taskCount, 1);
    EXPECT_EQ(room().cheerCount, 2);
    EXPECT_EQ(at("BtnParticles"), sparkle);
    EXPECT_FALSE(obj("BtnParticles").get<ParticleEmitter>()->particles.empty());
    h.frames(65);
    EXPECT_NEAR(obj("MirrorBtn").localEuler.z, 0, 1e-3);
}

TEST_F(WashRoom, CrackOpensTheRepairOnlyOnceTheRoomIsClean) {
    tap(at("CrackBtn"));
    EXPECT_FALSE(obj("MiniGame").activeSelf());
    // Sets the finished count by hand instead of playing the tasks; the frame after it lets the
    // room react and show the crack's arrow.
    room().taskCount = 35;
    h.frames(1);
    EXPECT_TRUE(obj("CrackPointing").get<Sprite>()->enabled);
    tap(at("CrackBtn"));
    EXPECT_TRUE(obj("MiniGame").activeSelf());
    EXPECT_FALSE(obj("CrackPointing").get<Sprite>()->enabled);
    EXPECT_EQ(room().taskCount, 35);  // the crack is no task
    h.frames(70);
    EXPECT_FALSE(obj("TaskBar").activeSelf());
    EXPECT_EQ(room().taskCount, 35);
}

TEST_F(WashRoom, ColourPulseSkipsPlacedObjectsAndEndsPastTheLast) {
    // An object without its PlacementDrag script counts as placed, so removing the script from P5
    // and P12 stands for placing them. P12 is the last object, which makes the pulse end by
    // skipping one.
    for (const char* placed : {"P5", "P12"}) obj(placed).remove(*obj(placed).script<PlacementDrag>());
    h.frames(1);
    std::vector<int> order{room().EffectCount};
    const Color white{1, 1, 1, 1};
    bool p6Pulsed = false;
    // Allows 90 frames, 1.5 s, for each of 13 counts; the final value 13 lies one past P12.
    for (int f = 0; f < 13 * 90; ++f) {
        h.frames(1);
        if (room().EffectCount != order.back()) {
            order.push_back(room().EffectCount);
            // Each pulse ends at the colour its object had before.
            std::string previous = "P";
            // The new count has just been pushed, so the one before it is second from the end.
            // When the count jumps from 4 to 6, this checks P4.
            previous += std::to_string(order[order.size() - 2]);
            EXPECT_EQ(obj(previous).get<Sprite>()->color, white);
        }
        EXPECT_EQ(obj("P5").get<Sprite>()->color, white);
        if (room().EffectCount == 6 && obj("P6").get<Sprite>()->color != white) p6Pulsed = true;
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13}));
    EXPECT_TRUE(p6Pulsed);
}

// Together the cases say that the level is raised to at least 2 and never lowered: 0 becomes 2,
// while 3 stays 3. GoogleTest finds PrintTo by itself and uses it to name a failing case.
struct NextCase {
    int before, after;
    friend void PrintTo(const NextCase& c, std::ostream* os) { *os << "LockLevel " << c.before << " -> " << c.after; }
};

class NextLevel : public WashRoom, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, RaisesLockLevelAndLeavesOnePointTwoSecondsLater) {
    h.engine().settings().set("LockLevel", GetParam().before);
    room().NextBtn();
    EXPECT_EQ(h.engine().settings().get("LockLevel"), GetParam().after);
    h.frames(71);  // 1.18 s of game time: still the WashRoom, its buttons live
    EXPECT_EQ(h.engine().scene().number, 3);
    // 71 + 6 frames make 77, about 1.28 s, just past the 72 frames that 1.2 s takes.
    h.frames(6);   // the wait is over and the selection has loaded behind it
    EXPECT_EQ(h.engine().scene().name, "1-Selection");
    EXPECT_EQ(h.engine().settings().get("LockLevel"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(LockLevel, NextLevel,
                         ::testing::Values(NextCase{0, 2}, NextCase{1, 2}, NextCase{2, 2}, NextCase{3, 3}));

// --- The wall repair -----------------------------------------------------------

TEST_F(WashRoom, BothBricksStartTheFirstPipeExactlyOnceOneSecondAfterTheSecond) {
    openRepair();
    tap(at("DamageBrick1"));
    tap(at("DamageBrick1"));  // its collider is off: counts once
    EXPECT_EQ(mini().DamageCount, 1);
    tap(at("DamageBrick2"));
    EXPECT_EQ(mini().DamageCount, 2);
    EXPECT_FALSE(obj("BrickP1").get<Sprite>()->enabled);
    EXPECT_FALSE(obj("BrickP2").get<Sprite>()->enabled);
    // 56 frames are 0.93 s, short of the one-second wait; the next four complete it. The 300 after
    // that would reveal a second start.
    h.frames(56);
    EXPECT_EQ(WallRepair::pipeCount, 0);
    h.frames(4);
    EXPECT_EQ(WallRepair::pipeCount, 1);
    h.frames(300);
    EXPECT_EQ(WallRepair::pipeCount, 1);
    EXPECT_NEAR(at("Pipe1").x, 3.42f, 1e-4);
    EXPECT_NE(obj("Pipe1").script<WallToolDrag>(), nullptr);
    EXPECT_NEAR(at("Pipe2").x, 8.6f, 1e-4);  // still waiting past the screen's edge
    EXPECT_LT(at("DamageBrick1").y, -6.4f);
}

TEST_F(WashRoom, PauseHoldsTheSequence) {
    openRepair();
    tap(at("DamageBrick1"));
    tap(at("DamageBrick2"));
    room().PauseBtn();
    // Three seconds of pause, well over the whole wait. The same 56 and 4 frames as without a
    // pause must still follow the resume, so paused time counts for nothing.
    h.frames(180);
    EXPECT_EQ(WallRepair::pipeCount, 0);
    room().ResumeBtn();
    h.frames(56);
    EXPECT_EQ(WallRepair::pipeCount, 0);
    h.frames(4);
    EXPECT_EQ(WallRepair::pipeCount, 1);
}

TEST_F(WashRoom, PipeSnapsWithinHalfAUnitIncluded) {
    openRepair();
    mini().PipesIN();
    h.frames(65);
    Vec3 outline = obj("ShadowPipe1").position();
    // The miss has to come first: at 0.501 from the outline the pipe keeps its drag script and can
    // be picked up again, while at exactly 0.5 it snaps and loses it.
    for (float extra : {1e-3f, 0.0f}) {
        h.down(at("Pipe1"));
        h.moveTo({outline.x + 0.5f + extra, outline.y});
        // Checked with the finger still down, so the snap comes from the move and not from the
        // release.
        EXPECT_EQ(obj("Pipe1").script<WallToolDrag>() == nullptr, extra == 0);
        h.up();
        h.frames(20);
    }
    EXPECT_EQ(WallRepair::pipeCount, 2);
    h.frames(40);
    EXPECT_NEAR((at("Pipe1") - outline.xy()).length(), 0, 1e-3);
}

TEST_F(WashRoom, DipArmedFromTheStartAndReArmedAfterTheFirstStrokeWithANewCollider) {
    openRepair();
    EXPECT_TRUE(WallRepair::TrowlDip);
    mini().CementIn();
    h.frames(90);  // the bowl has brought the trowel in
    GameObject& trowel = obj("Trowel");
    tap(at("Trowel"));
    EXPECT_FALSE(WallRepair::TrowlDip);
    EXPECT_EQ(trowel.get<Animator>()->state, "Trowel DipAnim");
    tap(at("Trowel"));  // a dip is running: nothing more
    h.frames(62);
    EXPECT_EQ(WallRepair::trowelCount, 1);
    ASSERT_NE(trowel.script<WallToolDrag>(), nullptr);

    // Stroke 1: carried into the zone, it starts at once.
    h.down(at("Trowel"));
    h.moveTo({1.0f, 0.0f});
    h.up();
    h.frames(1);
    EXPECT_EQ(trowel.get<BoxCollider2D>(), nullptr);
    EXPECT_EQ(trowel.script<WallToolDrag>(), nullptr);
    // 135 frames are 2.25 s: 99 of them cover the 1.65 s, which leaves 36 for the hop.
    h.frames(135);  // the hop, then 1.65 s
    EXPECT_TRUE(WallRepair::TrowlDip);
    // Looked up again because the stroke removed the earlier collider; a pointer kept from before
    // would not be this one.
    auto* fresh = trowel.get<BoxCollider2D>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->live());
    EXPECT_TRUE(logged("trowl count1"));
    EXPECT_NEAR(obj("Cement1").localScale.x, 1, 1e-3);

    // Dip and stroke 2: no re-arming, and the bowl leaves.
    h.frames(30);  // the stroke has brought the trowel back to the bowl
    tap(at("Trowel"));
    h.frames(62);
    EXPECT_EQ(WallRepair::trowelCount, 2);
    h.down(at("Trowel"));
    h.moveTo({1.0f, 0.0f});
    h.up();
    h.frames(140);
    EXPECT_FALSE(WallRepair::TrowlDip);
    EXPECT_EQ(trowel.get<BoxCollider2D>(), nullptr);
    h.frames(60);
    EXPECT_NEAR(at("Cement Bowl").x, 7, 1e-3);
}

// Rubbing the big trowel over patch 1 and the brush over coat 1.
struct Rub {
    const char* tool;
    const char* patch;
    int opaqueAfter;  // steps from alpha 0 to opaque
    Vec2 spot;        // inside the tool's zone, over the patch
    friend void PrintTo(const Rub& r, std::ostream* os) { *os << r.tool << " over " << r.patch; }
};

// Runs the same checks on two tools that enter the sequence, and report completion, in different
// ways.
class Rubbing : public WashRoom, public ::testing::WithParamInterface<Rub> {
protected:
    // Brings the tool on stage the way the sequence does, then takes it in hand.
    void takeTool() {
        openRepair();
        if (std::string(GetParam().tool) == "BigTrowel") {
            // Puts the count where two finished strokes would leave it, so the big trowel can come
            // in without playing them.
            WallRepair::trowelCount = 2;
            mini().NextTrowel();
            h.frames(115);
        } else {
            mini().PaintIn();
            h.frames(195);
        }
        // A failed ASSERT returns from this helper only; the calling test carries on, so its own
        // expectations may fail as well.
        ASSERT_NE(obj(GetParam().tool).script<WallToolDrag>(), nullptr);
        h.down(at(GetParam().tool));
        h.moveTo(GetParam().spot);
    }
    bool done() {
        // The big trowel gives up its drag script when finished. The brush keeps its script for
        // the second coat, so its completion shows as PaintCount going from 1 to 2.
        return std::string(GetParam().tool) == "BigTrowel" ? obj("BigTrowel").script<WallToolDrag>() == nullptr
                                                           : WallRepair::PaintCount == 2;
    }
};

TEST_P(Rubbing, HoldingStillInsideTheZoneDoesNothing) {
    takeTool();
    // Read after the tool has been moved into the zone, so that only the still frames are
    // measured.
    float before = alpha(GetParam().patch);
    h.frames(120);
    EXPECT_EQ(alpha(GetParam().patch), before);
    EXPECT_EQ(alpha("Cement1"), 1);
    EXPECT_FALSE(done());
}

TEST_P(Rubbing, OpaqueAfterItsStepsAndTheNextStepCompletes) {
    takeTool();
    int steps = 0, framesSinceStep = 0;
    float last = alpha(GetParam().patch);
    for (int f = 0; f < 1000 && !done(); ++f) {
        // Swings the finger 0.05 to either side of the spot, since only movement rubs. For the big
        // trowel x alternates between 0.57 and 0.67.
        h.moveTo(GetParam().spot + Vec2{f % 2 ? 0.05f : -0.05f, 0});
        ++framesSinceStep;
        if (alpha(GetParam().patch) > last) {
            ++steps;
            last = alpha(GetParam().patch);
            framesSinceStep = 0;
            // Becoming opaque must not finish the patch by itself; completion belongs to a later
            // step.
            EXPECT_FALSE(done());
        }
    }
    ASSERT_TRUE(done());
    EXPECT_EQ(steps, GetParam().opaqueAfter);
    EXPECT_GE(last, 1.0f);
    // Counts passes since alpha last rose: the first changes nothing and the second completes.
    EXPECT_EQ(framesSinceStep, 2);  // the very next moved frame, not later
}

INSTANTIATE_TEST_SUITE_P(Tools, Rubbing,
                         ::testing::Values(Rub{"BigTrowel", "cemented1", 125, {0.62f, 0.1f}},
                                           Rub{"paint brush", "Painted1", 67, {0.7f, 0.3f}}));

TEST_F(WashRoom, FirstCoatKeepsTheBrushInHand) {
    openRepair();
    mini().PaintIn();
    h.frames(195);
    GameObject& brush = obj("paint brush");
    h.down(brush.position().xy());
    Vec2 spot{0.7f, 0.3f};
    // Stops as soon as the first coat is done, or after 400 passes, in which case the ASSERT below
    // fails.
    for (int f = 0; f < 400 && WallRepair::PaintCount == 1; ++f) h.moveTo(spot + Vec2{f % 2 ? 0.05f : -0.05f, 0});
    ASSERT_EQ(WallRepair::PaintCount, 2);
    EXPECT_TRUE(logged("One Done2"));
    EXPECT_TRUE(obj("Pointing2").get<Sprite>()->enabled);
    EXPECT_NE(brush.script<WallToolDrag>(), nullptr);
    EXPECT_EQ(brush.get<Sprite>()->order, 44);
    for (int f = 0; f < 10; ++f) h.moveTo(spot + Vec2{f % 2 ? 0.05f : -0.05f, 0.1f});
    // The last pass has f = 9, which is odd, so the finger rests at spot + (0.05, 0.1), that is
    // (0.75, 0.4).
    EXPECT_NEAR((brush.position().xy() - (spot + Vec2{0.05f, 0.1f})).length(), 0, 1e-4);  // still under the finger
    EXPECT_EQ(alpha("Painted2"), 0);  // the first patch again: the second coat waits under its own arrow
    Vec2 second = spot + Vec2{1.22f, 0};  // the same place on the second patch
    for (int f = 0; f < 10; ++f) h.moveTo(second + Vec2{f % 2 ? 0.05f : -0.05f, 0});
    EXPECT_GT(alpha("Painted2"), 0);
    // Rubbing the second patch must leave the first coat opaque, and a few strokes there must not
    // end the repair.
    EXPECT_GE(alpha("Painted1"), 1);
    EXPECT_FALSE(logged("Mini End"));
}

}  // namespace
}  // namespace spk::test
