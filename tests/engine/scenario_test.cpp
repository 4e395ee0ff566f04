// The scenario runner over the engine's test scenes: every command, and the
// exit status and message of each kind of failure.
#include "runner/scenario.h"

#include <fstream>

#include <gtest/gtest.h>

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
    std::vector<Engine::CatalogueEntry> cat;
    for (auto& [name, file] : readCatalogue(std::string(SPARKLE_TEST_DATA) + "/scenes/catalogue.json"))
        cat.push_back({name, file});
    e.setCatalogue(cat);

    std::string file = getenv("SCENARIO_FILE") ? getenv("SCENARIO_FILE") : std::string(SPARKLE_TEST_SCENARIOS) + "/" + GetParam().file;
    std::ifstream in(file);
    ASSERT_TRUE(in);
    Scenario s;
    std::string error;
    ::testing::internal::CaptureStdout();
    int status = s.parse(in, error) ? s.run(e, {}) : (std::cout << error << std::endl, 2);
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
        Run{"not_yet.scn", 2, "line 2: ads nofill: not available yet"}),
    [](const auto& info) {
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

}  // namespace
}  // namespace spk::test
