/*
 * Checks the easing curves and the tween runner by stepping simulated time by hand and comparing
 * object state with values worked out beforehand. The curve tests call the easing functions
 * directly, while the rest share a fixture whose tween set is separate from the engine and
 * advances only when a test calls step. Each step finds its targets by object id through the
 * engine. A new tween uses up its first step just to start, so most tests call step(0) after
 * creating one, and the times that follow count from zero.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, EndPointsAndMidpoint) {
    auto [e, mid] = GetParam();
    EXPECT_NEAR(ease(e, 0), 0, 1e-5);
    EXPECT_NEAR(ease(e, 1), 1, 1e-5);
    EXPECT_NEAR(ease(e, 0.5f), mid, 1e-4);
}

// In and Out forms mirror each other, so their midpoints add up to 1: InQuad gives 0.5 * 0.5 =
// 0.25 and OutQuad 0.75. The InOut forms cross 0.5 by symmetry. Back and Elastic leave the 0 to 1
// range on purpose, so results must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InSine, 1 - 0.7071068f}, EaseCase{Ease::OutSine, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                      EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
                      EaseCase{Ease::InElastic, -0.015625f}, EaseCase{Ease::OutElastic, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}));

// An unknown name yields nullopt, not a default curve, so the caller can tell the difference.
TEST(EaseNames, ReadFromSceneFiles) {
    EXPECT_EQ(easeFromString("outSine"), Ease::OutSine);
    EXPECT_EQ(easeFromString("inOutBack"), Ease::InOutBack);
    EXPECT_EQ(easeFromString("wobbly"), std::nullopt);
}

// Tweens stepped directly, with a resolver over one object.
class TweenTest : public ::testing::Test {
protected:
    Harness h;
    // Members initialize in declaration order: the harness must exist before start(), and the
    // engine must be started before obj is created.
    Engine& engine = h.start();
    GameObject& obj = h.engine().create("box");
    Tweens tw;
    std::function<GameObject*(ObjectId)> resolve = [this](ObjectId id) { return h.engine().resolve(id); };
    void step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) tw.step(dt, resolve);
    }
};

TEST_F(TweenTest, StartsNextStepThenReachesTarget) {
    tw.moveX(obj, 10, {.duration = 1, .ease = Ease::Linear});
    step(0.5f);  // the frame it was created in: not yet started
    EXPECT_FLOAT_EQ(obj.position().x, 0);
    step(0.5f);
    EXPECT_FLOAT_EQ(obj.position().x, 5);
    step(0.5f);
    EXPECT_FLOAT_EQ(obj.position().x, 10);
    // A finished tween leaves the set in the same step that reaches its target.
    EXPECT_EQ(tw.size(), 0u);
}

struct LoopCase {
    LoopType type;
    int loops;
    float end;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Sixty steps make 4.2 s, well past the longest case of 3 * 0.3 = 0.9 s. The end value is compared
// exactly, so the last step must land on the target, not near it. An even PingPong count ends back
// at the start, an odd one at the target.
TEST_P(TweenLoops, EndOnExactValues) {
    auto [type, loops, end] = GetParam();
    int completed = 0;
    tw.moveLocalX(obj, 4, {.duration = 0.3f, .ease = Ease::OutQuad, .loops = loops, .loopType = type,
                           .onComplete = [&] { ++completed; }});
    step(0);
    step(0.07f, 60);  // uneven steps overshoot every loop end
    EXPECT_EQ(obj.localPosition.x, end);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Both, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 4}, LoopCase{LoopType::PingPong, 2, 0},
                                           LoopCase{LoopType::PingPong, 3, 4}));

TEST_F(TweenTest, LongFrameCarriesIntoNextLoop) {
    tw.moveLocalX(obj, 1, {.duration = 1, .ease = Ease::Linear, .loops = -1, .loopType = LoopType::PingPong});
    step(0);
    // One leg takes 1 s, so 0.25 s is left for the way back: 1 - 0.25 = 0.75. Two more seconds are
    // one full round trip and give the same value.
    step(1.25f);  // a quarter into the way back
    EXPECT_FLOAT_EQ(obj.localPosition.x, 0.75f);
    step(2.0f);   // a quarter into the next way back
    EXPECT_FLOAT_EQ(obj.localPosition.x, 0.75f);
}

// The second tween is due earlier, at 0.1 s against 0.2 s, but one 0.5 s step finishes both, and
// then creation order decides.
TEST_F(TweenTest, CompletionsInCreationOrderAfterAllSteps) {
    std::vector<std::string> order;
    auto& other = h.engine().create("other");
    tw.moveX(obj, 1, {.duration = 0.2f, .onComplete = [&] {
                          order.push_back("first");
                          // Both tweens have already stepped when this runs.
                          EXPECT_FLOAT_EQ(other.position().x, 1);
                      }});
    tw.moveX(other, 1, {.duration = 0.1f, .onComplete = [&] { order.push_back("second"); }});
    step(0);
    step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenTest, PauseResumeKillPerObjectAndFacility) {
    tw.moveLocalX(obj, 10, {.duration = 1, .ease = Ease::Linear, .facility = Facility::Group});
    tw.moveLocalY(obj, 10, {.duration = 1, .ease = Ease::Linear});
    step(0);
    step(0.2f);
    // Only the Group tween stops: x stays at 2 while y goes on to 4. Paused time is not made up,
    // so 0.2 s after resuming x is 4, not 6.
    tw.pause(obj.id(), Facility::Group);
    step(0.2f);
    EXPECT_FLOAT_EQ(obj.localPosition.x, 2);
    EXPECT_FLOAT_EQ(obj.localPosition.y, 4);
    tw.resume(obj.id(), Facility::Group);
    step(0.2f);
    EXPECT_FLOAT_EQ(obj.localPosition.x, 4);
    // Without a facility, kill ends every tween on the object, the y one included.
    tw.kill(obj.id());
    step(0.2f);
    EXPECT_FLOAT_EQ(obj.localPosition.x, 4);
    EXPECT_FALSE(tw.running(obj.id()));
}

TEST_F(TweenTest, RotateToTakesTheShortWayAndRotateByAdds) {
    obj.localEuler.z = 170;
    tw.rotateTo(obj, {0, 0, -170}, {.duration = 1, .ease = Ease::Linear});
    step(0);
    step(0.5f);
    EXPECT_NEAR(obj.localEuler.z, 180, 1e-3);  // through 180, not through 0
    step(0.5f);
    EXPECT_NEAR(wrapAngle(obj.localEuler.z), -170, 1e-3);
    tw.rotateBy(obj, 720, {.duration = 1, .ease = Ease::Linear});
    step(0);
    step(1);
    // The first turn ended at 190, not wrapped to -170, and rotateBy adds its two full turns to
    // that.
    EXPECT_NEAR(obj.localEuler.z, 190 + 720, 1e-3);
}

TEST_F(TweenTest, SpeedGivesTheDuration) {
    // The wobble: to -5 degrees at 45 degrees a second from +5.
    obj.localEuler.z = 5;
    tw.rotateTo(obj, {0, 0, -5}, {.speed = 45, .ease = Ease::Linear});
    step(0);
    // Ten degrees at 45 a second take about 0.222 s; half of that lands on 0.
    step(10.0f / 45 / 2);
    EXPECT_NEAR(obj.localEuler.z, 0, 1e-3);
}

TEST_F(TweenTest, JumpLandsAndShakeReturnsHome) {
    tw.jump(obj, {2, 0, 0}, 1, 2, {.duration = 1, .ease = Ease::Linear});
    step(0);
    // Two hops share the one second, so each lasts 0.5 s and peaks at 0.25 s.
    step(0.25f);
    EXPECT_NEAR(obj.position().y, 1, 1e-4);  // top of the first hop
    step(0.75f);
    EXPECT_EQ(obj.position(), (Vec3{2, 0, 0}));
    tw.shake(obj, 0.5f, 10, 90, true, {.duration = 0.5f});
    step(0);
    step(0.1f);
    EXPECT_NE(obj.position(), (Vec3{2, 0, 0}));
    step(0.5f);
    EXPECT_EQ(obj.position(), (Vec3{2, 0, 0}));
}

TEST_F(TweenTest, TweenOnRemovedObjectIsDroppedQuietly) {
    bool completed = false;
    tw.moveX(obj, 1, {.duration = 0.5f, .onComplete = [&] { completed = true; }});
    step(0);
    h.engine().destroy(obj);
    // This frame must run before the next step, since until then the id may still resolve.
    h.frames(1);  // destruction happens at the end of a frame
    step(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tw.size(), 0u);
}

TEST_F(TweenTest, ColourOfSprite) {
    auto& s = obj.add<Sprite>();
    tw.color(obj, {1, 1, 1, 0}, {.duration = 1, .ease = Ease::Linear});
    step(0);
    step(0.25f);
    EXPECT_FLOAT_EQ(s.color.a, 0.75f);
}

}  // namespace
}  // namespace spk::test
