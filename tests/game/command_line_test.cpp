// What the real binary refuses on its command line and in a scenario: one
// line saying why and exit status 2, never a pass, a hang or an abort.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {
namespace fs = std::filesystem;

// Text is written as a regular file; each other kind is made by its own system call in the test
// below, so a new kind needs a case in that switch too.
enum class Kind { Text, Folder, Fifo, Full };  // Full: a link to /dev/full

// The path is relative to the test's temporary folder, and the text counts for Kind::Text alone.
// Kind comes last with a default, so a plain file needs just a path and its text.
struct File {
    const char* path;
    // A std::string rather than a char pointer, so that it can hold a zero byte: the not_text row
    // passes the length 10 outright, as otherwise the text would end at the zero after "start
    // 0\n".
    std::string text;
    Kind kind = Kind::Text;
};

// Every line, the last included, ends in a newline. In scenario_too_large a line is 2 + 1000 + 1 =
// 1003 bytes, and 1100 of them make 1103300, just past the 1048576 allowed.
std::string lines(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\n";
    return out;
}

// The name becomes part of the test's name, so it must be unique and hold nothing but letters,
// digits and underscores.
struct Refusal {
    const char* name;
    std::vector<File> files;  // made in a fresh folder the binary runs in
    // Pasted unquoted into a shell command, so spaces part the arguments and relative paths start
    // at the case's folder.
    const char* args;
    const char* line;  // the last line of the output
};

const Refusal kRefusals[] = {
    {"scenario_is_a_folder", {{"s", "", Kind::Folder}}, "--headless --scenario s", "s: not a regular file"},
    {"scenario_is_a_fifo", {{"s", "", Kind::Fifo}}, "--headless --scenario s", "s: not a regular file"},
    {"scenario_is_a_device", {}, "--headless --scenario /dev/zero", "/dev/zero: not a regular file"},
    {"scenario_missing", {}, "--headless --scenario s.scn", "s.scn: cannot be read"},
    {"include_is_a_folder", {{"s.scn", "include d\n"}, {"d", "", Kind::Folder}}, "--headless --scenario s.scn",
     "s.scn: line 1: cannot read d: not a regular file"},
    {"include_is_a_fifo", {{"s.scn", "start 0\ninclude f\n"}, {"f", "", Kind::Fifo}}, "--headless --scenario s.scn",
     "s.scn: line 2: cannot read f: not a regular file"},
    {"scenario_too_large", {{"s.scn", lines("# " + std::string(1000, 'x'), 1100)}}, "--headless --scenario s.scn",
     "s.scn: larger than 1048576 bytes"},
    {"line_too_long", {{"s.scn", "start 0\nwait 1 #" + std::string(5000, 'x') + "\n"}}, "--headless --scenario s.scn",
     "s.scn: line 2: longer than 4096 bytes"},
    {"not_text", {{"s.scn", std::string("start 0\n\0\n", 10)}}, "--headless --scenario s.scn", "s.scn: not a text file"},
    // 11 x 100 x 100 commands through includes, each file small.
    {"includes_fanning_out",
     {{"s.scn", lines("include m.scn", 11)}, {"m.scn", lines("include l.scn", 100)}, {"l.scn", lines("frames 0", 100)}},
     "--headless --scenario s.scn", "s.scn: line 11: m.scn line 1: l.scn line 1: more than 100000 commands, includes counted"},
    {"wait_past_any_run", {{"s.scn", "start 0\nwait 1e18\n"}}, "--headless --scenario s.scn --data-dir data",
     "line 2: wait 1e18: more than a day of frames"},
    {"frames_past_any_run", {{"s.scn", "start 0\nframes 99999999999\n"}}, "--headless --scenario s.scn --data-dir data",
     "line 2: frames 99999999999: more than a day of frames"},
    {"wait_nan", {{"s.scn", "start 0\nwait nan\n"}}, "--headless --scenario s.scn --data-dir data",
     "line 2: wait nan: bad number \"nan\""},
    {"setting_past_an_int", {{"s.scn", "setting Sound 1e18\nstart 0\n"}}, "--headless --scenario s.scn --data-dir data",
     "line 1: setting Sound 1e18: bad number \"1e18\""},
    {"shot_onto_a_full_disk", {{"s.scn", "start 0\nshot full\n"}, {"shots", "", Kind::Folder}, {"shots/full.png", "", Kind::Full}},
     "--headless --scenario s.scn --data-dir data --screenshots shots",
     "line 2: shot full: cannot write shots/full.png: Error writing to datastream"},
    {"screenshots_is_a_file", {{"s.scn", "start 0\n"}, {"f", "x"}}, "--headless --scenario s.scn --screenshots f",
     "screenshots: \"f\" is not a folder that can be written"},
    {"seed_negative", {}, "--headless --monkey 0 1 --seed -1",
     "sparkle-house: --seed needs 0 to 4294967295, not \"-1\" (--help for the usage)"},
    {"screen_with_junk", {}, "--headless --monkey 0 1 --screen 100x100junk",
     "sparkle-house: --screen needs WIDTHxHEIGHT, 16 to 16384 each, not \"100x100junk\" (--help for the usage)"},
    {"monkey_scene_not_a_number", {}, "--headless --monkey abc 10",
     "sparkle-house: --monkey needs a scene number, not \"abc\" (--help for the usage)"},
    {"monkey_seconds_nan", {}, "--headless --monkey 0 nan",
     "sparkle-house: --monkey needs 0 to 86400 seconds, not \"nan\" (--help for the usage)"},
    {"run_for_nan", {}, "--run-for nan", "sparkle-house: --run-for needs 0 to 86400 seconds, not \"nan\" (--help for the usage)"},
    {"unknown_option", {}, "--fast", "sparkle-house: unknown or incomplete argument --fast (--help for the usage)"},
    {"option_without_its_value", {}, "--headless --scenario",
     "sparkle-house: unknown or incomplete argument --scenario (--help for the usage)"},
};

class CommandLine : public ::testing::TestWithParam<Refusal> {
protected:
    Harness h;  // for its temporary folder
};

TEST_P(CommandLine, RefusedWithOneLineAndStatus2) {
    const Refusal& r = GetParam();
    // Made in the order listed, so a folder has to stand before what lies in it, as "shots" does
    // before "shots/full.png".
    for (const File& f : r.files) {
        fs::path p = h.dir() / f.path;
        switch (f.kind) {
            // The temporary stream closes at the end of the statement, so the bytes are in the
            // file before the binary starts.
            case Kind::Text: std::ofstream(p, std::ios::binary) << f.text; break;
            case Kind::Folder: fs::create_directory(p); break;
            // Nobody writes to this pipe, so a plain blocking open for reading would wait for
            // good; the binary has to look at the file's type first.
            case Kind::Fifo: ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); break;
            // Opening /dev/full works and writing to it fails for want of space, so this tests the
            // error of the write and not of the open.
            case Kind::Full: fs::create_symlink("/dev/full", p); break;
        }
    }
    // A hang would be a failure too: the binary is stopped after a minute.
    Ran ran = runProgram("cd " + h.dir().string() + " && timeout 60 " + SPARKLE_BINARY + " " + r.args);
    // When the minute runs out, timeout itself exits with 124, so a hang fails here.
    EXPECT_EQ(ran.status, 2) << ran.output;
    std::string out = ran.output;
    // Without this the search for the last newline would find the closing one and compare an empty
    // line.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    // With a single line of output rfind gives npos, and npos + 1 wraps to 0, so the whole output
    // is compared.
    EXPECT_EQ(out.substr(out.rfind('\n') + 1), r.line) << ran.output;
    // Looked for in the whole output, since a pass reported before the last line would slip by the
    // check above.
    EXPECT_EQ(out.find("scenario passed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Refusals, CommandLine, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The usage names every option the binary takes.
TEST(CommandLineHelp, NamesEveryOption) {
    Ran ran = runProgram(std::string(SPARKLE_BINARY) + " --help");
    EXPECT_EQ(ran.status, 0);
    // What follows the name must be a space, a bracket or a line end; otherwise "--screenshots" in
    // the usage would also count as "--screen".
    for (const char* option : {"--fullscreen", "--data-dir", "--assets", "--run-for", "--shot-on-exit", "--dev-scene",
                               "--headless", "--scenario", "--seed", "--screenshots", "--screen", "--monkey",
                               "--scene-file", "--check-lookups", "--help"})
        EXPECT_TRUE(ran.output.find(std::string(option) + " ") != std::string::npos ||
                    ran.output.find(std::string(option) + "]") != std::string::npos ||
                    ran.output.find(std::string(option) + "\n") != std::string::npos)
            << option << "\n" << ran.output;
}

// A run killed outright (as a crash ends it) has already written its log
// lines into a file: a few lines, far short of a buffer's worth.
TEST(CommandLineLog, EveryLineReachesAFileBeforeTheProcessDies) {
    Harness h;
    fs::path scenario = h.dir() / "s.scn", log = h.dir() / "log.txt";
    // A wait of 86400 seconds is one day, and more than a day in one command is refused, so the
    // length comes from repeating the line.
    std::ofstream(scenario) << "start 0\n" << lines("wait 86400", 100);  // far longer than the kill
    // KILL cannot be caught, so nothing is flushed on the way out, and output sent to a file is by
    // default held in a buffer. The exit status is left unchecked because the run is meant to be
    // killed.
    runProgram("timeout -s KILL 2 " + std::string(SPARKLE_BINARY) + " --headless --scenario " + scenario.string() +
               " --data-dir " + (h.dir() / "data").string() + " > " + log.string());
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    // If no line had reached the file, getline would leave the string empty and the comparison
    // would fail.
    EXPECT_EQ(first, "[frame 1] I Package Name IS :house.sparkle.game");
}

}  // namespace
}  // namespace spk::test
