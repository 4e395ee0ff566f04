// The scenario runner over the engine's test scenes: every command, and the
// exit status and message of each kind of failure.
#include "runner/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/scene_loader.h"
#include "support/harness.h"
#include "support/test_scripts.h"

namespace spk::test {
namespace {

struct Run {
    const char* file;
    int status;
    const char* lastLine;
};

class ScenarioRun : public ::testing::TestWithParam<Run> {};

TEST_P(ScenarioRun, ExitStatusAndLastLine) {
    Harness h;
    registerTestScripts(h.registry);
    Engine& e = h.start(h.dir() / "settings.json");
    if (getenv("SCENARIO_LOG")) Log::setSink([](const Log::Line& l) { std::cout << Log::format(l) << "\n"; });
    e.setCatalogue(readCatalogue(std::string(SPARKLE_TEST_DATA) + "/scenes/catalogue.json"));

    std::string file = getenv("SCENARIO_FILE") ? getenv("SCENARIO_FILE") : std::string(SPARKLE_TEST_SCENARIOS) + "/" + GetParam().file;
    Scenario s;
    std::string error;
    ::testing::internal::CaptureStdout();
    int status = s.load(file, error) ? s.run(e, {}) : (std::cout << error << std::endl, 2);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, GetParam().status) << out;
    std::string last = out.substr(out.rfind('\n', out.size() - 2) + 1);
    EXPECT_EQ(last, std::string(GetParam().lastLine) + "\n") << out;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ScenarioRun,
    ::testing::Values(
        Run{"every_command.scn", 0, "scenario passed"},
        Run{"failing_expectation.scn", 1, "FAIL line 2: expect text Label \"Main Menu\": \"Main Menu\" / \"Menu\""},
        Run{"unknown_command.scn", 2, "line 2: unknown command \"jump\""},
        Run{"bad_target.scn", 2, "line 2: down @Nobody: no object named \"Nobody\""},
        Run{"not_yet.scn", 2, "line 2: ads nofill: not available yet"},
        Run{"include.scn", 0, "scenario passed"},
        Run{"include_failing.scn", 1,
            "FAIL line 3: parts/menu.scn line 3: expect text Label \"Menu\": \"Menu\" / \"pressed 5\""},
        Run{"include_start.scn", 2, "line 1: parts/starts.scn line 1: an included file cannot start the game"},
        // A file that includes itself stops at the depth limit, naming every step.
        Run{"include_self.scn", 2,
            "line 1: include_self.scn line 1: include_self.scn line 1: include_self.scn line 1: include_self.scn "
            "line 1: include_self.scn line 1: include_self.scn line 1: include_self.scn line 1: include_self.scn "
            "line 1: includes nested more than 8 deep"}),
    [](const auto& info) {
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

// `follow hand` copies the stroke the hand shows: down where it starts, one
// step a frame along it at its speed, up where it ends (the garbage item of
// the test room is carried by its grip); nothing while no hand shows; a
// stroke leaving the view fails before anything is pressed.
TEST(ScenarioFollowHand, CopiesTheStrokeShown) {
    const Vec2 grip{-1.9f, 0.1f}, bin{3.1f, -1.1f};  // on G1, at (-2, 0); the bin's corner
    auto line = [](Vec2 a, Vec2 b, float seconds) {
        return FingerStroke{seconds, [=](float t) { return a + (b - a) * (seconds > 0 ? t / seconds : 0); }};
    };
    struct Case {
        const char* name;
        std::optional<FingerStroke> shown;
        int status;
        const char* lastLine;
        long frames;  // played by `follow hand`
        Vec2 g1;      // where the garbage item ends
    };
    const Case cases[] = {
        {"carry", line(grip, bin, 0.5f), 0, "scenario passed", 32, {3.0f, -1.2f}},
        {"tap", line(grip, grip, 0), 0, "scenario passed", 3, {-2, 0}},
        {"no hand", std::nullopt, 0, "scenario passed", 0, {-2, 0}},
        {"off the view", line(grip, {9, 0}, 0.5f), 1,
         "FAIL line 2: follow hand: a point inside the view 0,0 to 1620,1080 / 1669.5,535.5", 0, {-2, 0}},
    };
    auto play = [](const std::string& text, const ScenarioHooks& hooks, Harness& h) {
        registerTestScripts(h.registry);
        Engine& e = h.start(h.dir() / "settings.json");
        e.setCatalogue(readCatalogue(std::string(SPARKLE_TEST_DATA) + "/scenes/catalogue.json"));
        std::istringstream in(text);
        Scenario s;
        std::string error;
        EXPECT_TRUE(s.parse(in, error)) << error;
        ::testing::internal::CaptureStdout();
        int status = s.run(e, hooks);
        std::string out = ::testing::internal::GetCapturedStdout();
        return std::pair{status, out.substr(out.rfind('\n', out.size() - 2) + 1)};
    };
    Harness started;
    play("start 1\n", {}, started);
    const uint64_t afterStart = started.engine().frameCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ScenarioHooks hooks;
        hooks.hand = [&] { return c.shown; };
        Log::clear();
        auto [status, last] = play("start 1\nfollow hand\n", hooks, h);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(last, std::string(c.lastLine) + "\n");
        EXPECT_EQ(static_cast<long>(h.engine().frameCount() - afterStart), c.frames);
        Vec2 g1 = h.engine().find("G1")->position().xy();
        EXPECT_NEAR(g1.x, c.g1.x, 0.02f);
        EXPECT_NEAR(g1.y, c.g1.y, 0.02f);
        bool released = std::ranges::any_of(Log::lines(), [](const Log::Line& l) { return l.text == "released"; });
        EXPECT_EQ(released, c.frames > 0);
    }
}

// Where an object is drawn and how big a finger's target it is, at the
// screen size of the moment: the room of the engine's test scenes, with G1
// moved half out of the view. Every collider and button answers over a
// finger's size at least, 120/780 of the view's height.
TEST(ScenarioCheck, OnscreenAndReachAtTheScreenSize) {
    Harness h;
    registerTestScripts(h.registry);
    Engine& e = h.start();
    e.setCatalogue(readCatalogue(std::string(SPARKLE_TEST_DATA) + "/scenes/catalogue.json"));
    e.loadScene("Room");
    h.frames(1);
    e.find("G1")->localPosition = {5.3f, 0, 0};
    Scenario s;
    ScenarioHooks hooks;
    s.watch(e, hooks);
    struct Case {
        Vec2 screen;
        const char* line;
        const char* found;  // "" when it holds
    } cases[] = {
        {{1620, 1080}, "expect onscreen Bin", ""},
        {{1620, 1080}, "expect onscreen G1", "drawn 1560,495 to 1650,585"},
        {{1620, 1080}, "expect onscreen Hidden", "not drawn"},
        {{1620, 1080}, "expect onscreen SpongeCollider", "not drawn"},
        {{1620, 1080}, "expect onscreen PauseBtn", ""},
        // Canvases are laid out by the room's view: on 4:3 the corner button stays on screen.
        {{1024, 768}, "expect onscreen PauseBtn", ""},
        // The world shows inside the view only: the strips beside it are not the room.
        {{2340, 1080}, "expect onscreen Bin", ""},
        {{2340, 1080}, "expect onscreen G1", "drawn 1920,495 to 2010,585"},
        {{1620, 1080}, "expect reach Bin 150", ""},
        {{480, 320}, "expect reach Bin 50", "49.2 px (49.2x49.2)"},
        {{1620, 1080}, "expect reach Sponge 45", ""},
        {{1620, 1080}, "expect reach SpongeCollider 167", "166.2 px (166.2x166.2)"},
        {{1620, 1080}, "expect reach PauseBtn 120", ""},
        {{480, 320}, "expect reach PauseBtn 50", "49.2 px (49.2x49.2)"},
        {{1620, 1080}, "expect reach Host 1", "no collider or widget"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        e.setScreenSize(c.screen);
        Scenario::Check r = s.check(c.line);
        EXPECT_EQ(r.ok, *c.found == 0);
        EXPECT_EQ(r.found, c.found);
    }
}

}  // namespace
}  // namespace spk::test
