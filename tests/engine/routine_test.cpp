// Timed sequences: the pace of their waits and how they start.
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace spk::test {
namespace {

constexpr float kStep = 1.0f / 60;  // the headless frame

Routine waking(float seconds, std::vector<int>& wakes, const int& frame) {
    for (;;) {
        co_await Wait{seconds};
        wakes.push_back(frame);
    }
}

Routine ending(float) { co_return; }

class WaitPace : public ::testing::TestWithParam<float> {};

// Frame 0 starts the routine (as Engine::startRoutine does); each later frame
// steps it by one headless frame.
TEST_P(WaitPace, NthWakeLandsOnTheFrameOfNWaits) {
    float w = GetParam();
    std::vector<int> wakes;
    int frame = 0;
    Routine r = waking(w, wakes, frame);
    r.step(0);
    int last = static_cast<int>(std::lround(30 * w * 60));
    for (frame = 1; frame <= last; ++frame) r.step(kStep);
    ASSERT_EQ(wakes.size(), 30u);
    for (int n : {1, 2, 3, 7, 10, 29, 30})
        EXPECT_EQ(wakes[n - 1], std::lround(n * w * 60)) << "wake " << n << " of Wait{" << w << "}";
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitPace, ::testing::Values(1.0f, 0.25f, 0.1f, 1.0f / 3));

TEST(Routine, WaitsShorterThanAStepAllEndWithinIt) {
    std::vector<int> wakes;
    int frame = 0;
    Routine r = waking(0.01f, wakes, frame);
    r.step(0);
    frame = 1;
    r.step(0.1f);
    EXPECT_EQ(wakes.size(), 10u);
}

TEST(Routine, WaitZeroLastsToTheNextStep) {
    std::vector<int> wakes;
    int frame = 0;
    Routine r = waking(0, wakes, frame);
    r.step(0);
    for (frame = 1; frame <= 3; ++frame) r.step(kStep);
    EXPECT_EQ(wakes, (std::vector<int>{1, 2, 3}));
}

// The promise must not take a free coroutine's float as its first wait.
TEST(Routine, FreeCoroutineWithAFloatArgumentStartsAtOnce) {
    Routine r = ending(5);
    r.step(0);
    EXPECT_TRUE(r.done());
}

}  // namespace
}  // namespace spk::test
