// Damaged copies of the game's own files, each given to the real binary: the
// scene check (--scene-file) and the game itself (random play in the scene)
// stop with one error line naming the file and the field, and exit 1; none
// crashes, hangs or says "ok".
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/scene_loader.h"
#include "support/harness.h"

namespace spk::test {
namespace {
namespace fs = std::filesystem;

using Edit = std::function<std::string(const std::string&)>;

// The first `from` in the file becomes `to`; the file must hold it.
Edit replace(std::string from, std::string to) {
    // The strings are captured by value because the edit is kept in the table long after this
    // function's parameters are gone.
    return [=](const std::string& text) {
        size_t at = text.find(from);
        // Marks the test failed but goes on, so a row gone stale after a change to the assets says
        // which text it missed; the file then stays as it was.
        if (at == std::string::npos) ADD_FAILURE() << "the file no longer holds " << from;
        return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
    };
}
// A file already shorter than this comes back unchanged, since substr stops at the end.
Edit cutTo(size_t bytes) {
    return [=](const std::string& text) { return text.substr(0, bytes); };
}
// Ignores what the file held, so unlike replace it cannot notice that the file has changed.
Edit whole(std::string text) {
    return [=](const std::string&) { return text; };
}

// Adds nothing between the copies, so the caller's text brings its own commas. In
// nested_10000_deep one copy is 27 characters and opens two levels, an object and an array. The
// file's own object and "objects" array are levels 1 and 2, so 31 copies reach level 64 after 837
// characters, and the brace of the 32nd opens level 65, at column 851.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The values are bits, tested with & below, so Both is Check and Play together: 1 + 2 = 3.
enum Run { Check = 1, Play = 2, Both = 3 };

// One row is one edit to one file, with the same error and exit status expected from each run it
// asks for.
struct Damage {
    const char* name;
    const char* file;   // under assets/
    Edit edit;
    // An index into the catalogue. For a damaged picture or sound it is the scene that uses the
    // file, because the error is reported against that scene.
    int scene;          // the catalogue scene checked and played
    Run run;
    // Searched for within the line, so it need not run to the line's end.
    const char* error;  // the error line after "<scene file or catalogue>: "
    int status;
};

// Neighbouring rows reach different checks. 1e400 is past a double and stops the parser, while
// 1e39 parses and is then too large for a float. 3000000000 is past an int's 2147483647, while
// 2147483647 itself fits and fails on the particle limit instead. In catalogue_nested_too_deep the
// file begins with 101 brackets, and the 65th, at column 65, is the one refused.
const Damage kDamages[] = {
    {"reference_unset", "scenes/0-mainmenu.json",
     replace("\"effectSource\": {\n      \"object\": \"SoundManager\",\n      \"index\": 0\n     },", ""), 0, Both,
     "object \"SoundManager\": field \"SoundManager.effectSource\": missing; it must name an object", 1},
    {"component_index_past_the_end", "scenes/0-mainmenu.json", replace("\"index\": 1", "\"index\": 2"), 0, Both,
     "object \"SoundManager\": field \"SoundManager.loopSource\": \"SoundManager\" has no \"sounds\" entry 2", 1},
    {"component_index_negative", "scenes/0-mainmenu.json", replace("\"index\": 1", "\"index\": -1"), 0, Both,
     "object \"SoundManager\": field \"SoundManager.loopSource\": \"SoundManager\" has no \"sounds\" entry -1", 1},
    {"reference_to_an_object_without_the_component", "scenes/6-loading.json",
     replace("\"bar\": \"Bar\"", "\"bar\": \"BarDot\""), 6, Both,
     "object \"Loader\": field \"LoadingS.bar\": \"BarDot\" has no \"image\"", 1},
    {"number_overflow", "scenes/0-mainmenu.json", replace("\"size\": 3.107", "\"size\": 1e400"), 0, Both,
     "line 7 column 15: number overflow parsing '1e400'", 1},
    {"number_too_large_for_its_field", "scenes/2-bedroom.json", replace("\"position\": [\n    -0.279,", "\"position\": [\n    1e39,"), 2, Both,
     "object \"Room\": field \"position\": number out of range", 1},
    {"integer_too_large_for_its_field", "scenes/0-mainmenu.json", replace("\"count\": 20", "\"count\": 3000000000"), 0, Both,
     "object \"Burst\": field \"particles.count\": integer out of range", 1},
    {"particle_count_past_the_limit", "scenes/0-mainmenu.json", replace("\"count\": 20", "\"count\": 2147483647"), 0, Both,
     "object \"Burst\": field \"particles.count\": expected 0 to 1000 particles", 1},
    {"negative_size", "scenes/0-mainmenu.json", replace("\"size\": [\n     14.728", "\"size\": [\n     -14.728"), 0, Both,
     "object \"Sky\": field \"sprite.size\": a size cannot be negative", 1},
    {"nested_10000_deep", "scenes/1-selection.json",
     replace("\"objects\": [", "\"objects\": [" + repeat("{\"name\": \"a\", \"children\": [", 10000) +
                                   repeat("]}", 10000) + ","), 1, Both,
     "line 6 column 851: nested deeper than 64 levels", 1},
    {"too_many_objects", "scenes/1-selection.json", replace("\"objects\": [", "\"objects\": [" + repeat("{\"name\": \"a\"},", 5000)), 1,
     Both, "object \"a\": more than 4096 objects in one file", 1},
    {"string_too_long", "scenes/1-selection.json", replace("\"objects\": [", "\"objects\": [{\"name\": \"" + std::string(5000, 'a') + "\"},"), 1,
     Both, "object: field \"name\": longer than 4096 bytes", 1},
    {"file_too_large", "scenes/6-loading.json", replace("{", "{" + std::string(2 << 20, ' ')), 6, Both,
     "larger than 1048576 bytes", 1},
    {"catalogue_number_overflow", "scenes/catalogue.json", replace("[", "[1e400, "), 0, Play,
     "line 1 column 6: number overflow parsing '1e400'", 1},
    {"catalogue_nested_too_deep", "scenes/catalogue.json", replace("[", "[" + repeat("[", 100)), 0, Play,
     "line 1 column 65: nested deeper than 64 levels", 1},
    // Names the scripts look up, and the components they use there.
    {"exit_knock_renamed", "scenes/0-mainmenu.json", replace("\"name\": \"Hit_03\"", "\"name\": \"Hit_3\""), 0, Both,
     "object \"Menu\": script \"MainScript\" looks up \"Hit_03\", which the scene lacks", 1},
    {"next_button_renamed", "scenes/1-selection.json", replace("\"name\": \"NextBtn\"", "\"name\": \"Next\""), 1, Both,
     "object \"Effects\": field \"UIEffectAndAdsScript.UIButtons\": no object named \"NextBtn\"; "
     "object \"Selection\": script \"_1Selection\" looks up \"NextBtn\", which the scene lacks", 1},
    {"previous_button_renamed", "scenes/1-selection.json", replace("\"name\": \"PreviousBtn\"", "\"name\": \"Previous\""), 1,
     Both, "object \"Effects\": field \"UIEffectAndAdsScript.UIButtons\": no object named \"PreviousBtn\"; "
     "object \"Selection\": script \"_1Selection\" looks up \"PreviousBtn\", which the scene lacks", 1},
    {"outline_renamed", "scenes/2-bedroom.json", replace("\"name\": \"Shadow3\"", "\"name\": \"Shadow03\""), 2, Both,
     "object \"P3\": script \"S2_PlacementsDrag\" looks up \"Shadow3\", which the scene lacks", 1},
    {"garbage_without_its_sprite", "scenes/2-bedroom.json",
     replace("\"sprite\": {\n    \"art\": \"art/bedroom/garbage_banana_peel.svg\",\n    \"size\": [\n     0.7,\n     0.7\n    ],\n    \"order\": 6\n   },", ""),
     2, Both,
     "object \"Bed Room\": script \"_2BedRoom\" looks up \"G1\", which has no \"sprite\"; "
     "object \"G1\": script \"S2_GarbageDrag\" looks up \"G1\", which has no \"sprite\"", 1},
    // The strip of rooms against the house.
    {"selection_one_room_short", "scenes/1-selection.json", replace(",\n      \"Swimming Pool\"", ""), 1, Both,
     "object \"Selection\": script \"_1Selection\": LevelName holds 3 rooms, the house 4", 1},
    {"selection_rooms_out_of_order", "scenes/1-selection.json", replace("\"2-Bedroom\",\n      \"3-WashRoom\"", "\"3-WashRoom\",\n      \"2-Bedroom\""),
     1, Both, "object \"Selection\": script \"_1Selection\": SceenName entry 0 is \"3-WashRoom\", the house's room there \"2-Bedroom\"", 1},
    {"picture_not_svg", "art/menu/sky.svg", whole("not a picture"), 0, Check,
     "object \"Sky\": field \"sprite.art\": picture unreadable: art/menu/sky.svg (no <svg> element)", 1},
    {"effect_ogg_cut_short", "audio/cheer1.ogg", cutTo(2000), 0, Check,
     "object \"Effects\": field \"UIEffectAndAdsScript.cheerUpSounds\": entry 0: sound unreadable: audio/cheer1.ogg", 1},
    {"ogg_cut_short", "audio/music.ogg", cutTo(3000), 0, Check,
     "object \"BGMusic\": field \"sounds.clip\": sound unreadable: audio/music.ogg", 1},
};

Ran run(const std::string& args) { return runProgram(std::string(SPARKLE_BINARY) + " " + args); }

class DamagedFile : public ::testing::TestWithParam<Damage> {
protected:
    Harness h;  // for its temporary folder
};

// Damages one file in a private copy of the assets, points the binary at the copy, and reads its
// log for the error lines.
TEST_P(DamagedFile, StopsWithOneErrorLineNamingTheFileAndField) {
    const Damage& d = GetParam();
    fs::path assets = h.dir() / "assets";
    // A full copy for each row, so an edit touches neither the real assets nor another row's.
    fs::copy(SPARKLE_ASSETS, assets, fs::copy_options::recursive);
    fs::path damaged = assets / d.file;
    std::ifstream in(damaged, std::ios::binary);
    // The braces matter: with parentheses this would declare a function instead of reading the
    // file.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // The text is already in memory, so truncating the file loses nothing, and the temporary
    // stream closes before the binary runs.
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << d.edit(text);

    // Read from the real assets, because the copy's catalogue may be the damaged file. The path is
    // joined on to the macro as a literal, so SPARKLE_ASSETS must be a string literal.
    fs::path scene = assets / "scenes" / readCatalogue(SPARKLE_ASSETS "/scenes/catalogue.json").at(d.scene).file;
    // The error names the scene file even when the damage is in a picture or sound: for
    // art/menu/sky.svg the line names scene 0's file, and the picture appears in the message after
    // it. Damage to the catalogue is named by the catalogue's own path.
    std::string named = (fs::path(d.file).filename() == "catalogue.json" ? "scene catalogue " + damaged.string()
                                                                          : "scene file " + scene.string());
    // Starts with a space because it is appended straight after other arguments.
    std::string common = " --assets " + assets.string();
    std::vector<std::string> runs;
    if (d.run & Check) runs.push_back("--scene-file " + scene.string() + common);
    // Two seconds of random play are asked for, and the data folder lies in the temporary one, so
    // a run leaves nothing behind elsewhere.
    if (d.run & Play)
        runs.push_back("--headless --monkey " + std::to_string(d.scene) + " 2 --data-dir " + (h.dir() / "data").string() + common);
    for (auto& args : runs) {
        SCOPED_TRACE(args);
        Ran r = run(args);
        EXPECT_EQ(r.status, d.status) << r.output;
        std::istringstream lines(r.output);
        int errors = 0;
        for (std::string line; std::getline(lines, line);) {
            // Log lines carry their level after the frame tag, as in "[frame 1] I ...", so this
            // picks the errors and passes over the rest.
            if (line.find("] E ") == std::string::npos) continue;
            ++errors;
            EXPECT_NE(line.find(named + ": " + d.error), std::string::npos) << line;
        }
        // None would mean a silent stop, and two would mean the fault was reported twice. Rows
        // whose edit breaks two lookups, such as next_button_renamed, still expect one line, with
        // both faults joined by a semicolon.
        EXPECT_EQ(errors, 1) << r.output;
    }
}

// The row's name becomes the test's name, so a single kind of damage can be run by filter; it must
// stay unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
