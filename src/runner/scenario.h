// The scenario runner: plays the game from a small text script, headless and
// deterministic, with expectations that fail the run. The language is
// described in docs/scenarios.md.

#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/test_ad_network.h"
#include "platform/backend.h"
#include "platform/engine.h"

namespace spk {

// What the scenario can reach outside the engine. A missing hook makes its
// commands answer "not available yet" (exit status 2).
struct ScenarioHooks {
    std::function<void(bool reachable)> network;
    std::function<void(const std::string& mode)> ads;  // fill, nofill, slow, failshow
    std::function<bool()> adClose;                     // false: no advert showing
    std::function<bool()> adReward;
    std::function<bool()> adShowing;
    std::function<std::optional<FingerStroke>()> hand;  // what the idle hand shows now, if it shows
    Renderer* renderer = nullptr;
    std::filesystem::path screenshots;
    std::function<void()> beforeFrame;
    std::function<void(float seconds)> afterFrame;  // the backend's own time (audio, adverts), drawing
};

// Points the network, ads and ad hooks at the local test ad network.
void useTestAds(ScenarioHooks& hooks, Engine& engine, TestAdNetwork& ads);

class Scenario {
public:
    struct Command {
        int line;
        std::string text;                // as written, for messages
        std::vector<std::string> words;  // split, quotes removed from strings
    };

    // Reads a script; false with `error` ("line L: reason") when it cannot be read.
    // `include PATH` lines are read relative to `dir`.
    bool parse(std::istream& in, std::string& error, const std::filesystem::path& dir = {});
    // The same from a file, with includes relative to its folder.
    bool load(const std::filesystem::path& file, std::string& error);

    // Runs it against `engine`. Returns the exit status: 0 passed, 1 an
    // expectation failed, 2 a command could not be carried out.
    int run(Engine& engine, const ScenarioHooks& hooks);

    // The same a piece at a time, for a host that must hand control back
    // between frames (a browser page): begin, then step until it returns
    // false; status() then holds what run() would have returned.
    void begin(Engine& engine, const ScenarioHooks& hooks);
    bool step();  // plays at least one frame or carries out commands that take none
    std::optional<int> status() const { return status_; }
    // What the command that ended it said ("FAIL line L: …"), once it failed.
    const std::string& message() const { return message_; }

    // Probes a game that is already running (no boot, no commands of its own),
    // for target() and check() from outside.
    void watch(Engine& engine, const ScenarioHooks& hooks);
    // A target as a command would aim at it now, in screen pixels of the view.
    bool target(const std::string& word, Vec2& screen, std::string& error) const;
    // Evaluates one `expect ...` line now; `found` says what was found when it
    // does not hold, or why it could not be evaluated.
    struct Check {
        bool ok = false;
        std::string found;
    };
    Check check(const std::string& line);

    static constexpr float kStep = 1.0f / 60.0f;  // seconds of real time per frame
    // What a scenario may be, so that no file makes a run read, hold or play
    // without end: its bytes, a line's, the commands with every include's
    // counted in, and the frames one command plays (a day's).
    static constexpr size_t kFileBytes = 1 << 20;
    static constexpr size_t kLineBytes = 4096;
    static constexpr size_t kCommands = 100000;
    static constexpr long kFrames = 24L * 60 * 60 * 60;

private:
    struct Run;  // one command being carried out, with the table of commands
    void frame(bool wentDown = false, bool wentUp = false, bool back = false, char typed = 0);
    // The rest of the current command plays these frames, one a step.
    void ahead(long count, std::function<void(long)> play);
    bool finish(int status);
    bool boot(int scene);
    int execute(const Command& c);
    int fail(const Command& c, const std::string& expected, const std::string& found);
    int unusable(const Command& c, const std::string& reason);

    bool include(const std::string& path, const std::filesystem::path& dir, std::string& error);

    std::vector<Command> commands_;
    size_t current_ = 0;
    struct {
        long next = 0, count = 0;
        std::function<void(long)> play;
    } ahead_;
    std::optional<int> status_;
    std::string message_, found_;  // of the last command that did not hold
    int depth_ = 0;  // of includes, to stop a file that includes itself
    size_t room_ = kCommands;  // commands this file may still add, includes counted
    Engine* engine_ = nullptr;
    const ScenarioHooks* hooks_ = nullptr;
    bool booted_ = false;
    size_t logCursor_ = 0;
    PointerState pointer_;
};

}  // namespace spk
