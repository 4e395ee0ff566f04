// The monkey over a long stretch of game time.
#include <gtest/gtest.h>

#include "runner/monkey.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// Past 524 288 s a float clock no longer grows by a 1/60 s step: a run that
// long must still end. The scene is one bare object, so its 31.5 million
// frames take about a second.
TEST(Monkey, RunPastWhereAFloatClockStopsEnds) {
    Harness h;
    Engine& e = h.start();
    e.setCatalogue({{"Bare", "one.json"}});
    EXPECT_EQ(runMonkey(e, 0, 525000, 1), 0);
    EXPECT_GE(e.time(), 525000);
}

}  // namespace
}  // namespace spk::test
