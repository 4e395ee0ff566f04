// The names a script looks up while it runs are checked when its scene
// loads: every such name of a room, renamed in a copy of the room's file, gets
// the file refused with the name in its one error line; and an object taken
// away in play stops the game with the scene, the script and the name.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {
namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every name the scripts of the running scene declare as required, but their
// own objects': a script that plays its own object's sound is found by the file.
std::set<std::string> declaredNames(Engine& e) {
    std::set<std::string> names;
    e.scene().walk([&](GameObject& o) {
        for (Script* s : o.scripts())
            for (const Lookup& l : s->looksUp())
                if (!l.mayLack && l.name != o.name()) names.insert(l.name);
    });
    return names;
}

struct Room {
    int scene;
    const char* file;
};

class DeclaredLookups : public ::testing::TestWithParam<Room> {};

TEST_P(DeclaredLookups, EachRenamedNameIsRefusedAtLoad) {
    Harness h(SPARKLE_ASSETS);
    Engine& e = h.startGame();
    e.loadScene(GetParam().scene);
    ASSERT_FALSE(e.fatalError());
    std::set<std::string> names = declaredNames(e);
    ASSERT_FALSE(names.empty());
    const std::string text = read(fs::path(SPARKLE_ASSETS) / "scenes" / GetParam().file);
    for (const std::string& name : names) {
        // Every object of that name, so no namesake stands in for it.
        std::string field = "\"name\": \"" + name + "\"";
        std::string copy = std::regex_replace(text, std::regex(std::regex_replace(field, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)")),
                                              "\"name\": \"" + name + " renamed\"");
        ASSERT_NE(copy, text) << name << " names no object of the file";
        fs::path damaged = h.dir() / GetParam().file;
        std::ofstream(damaged) << copy;
        Harness check(SPARKLE_ASSETS);
        Engine& c = check.startGame();
        c.loadSceneFile(damaged);
        ASSERT_TRUE(c.fatalError()) << name << " renamed, and the scene still loads";
        EXPECT_NE(c.fatalError()->find("\"" + name + "\""), std::string::npos) << *c.fatalError();
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, DeclaredLookups,
                         ::testing::Values(Room{2, "2-bedroom.json"}, Room{3, "3-washroom.json"},
                                           Room{4, "4-living-room.json"}, Room{5, "5-swimming-pool.json"}),
                         [](const auto& info) { return std::to_string(info.param.scene); });

TEST(RunTimeLookup, AnObjectGoneInPlayStopsTheGameNamingIt) {
    Harness h(SPARKLE_ASSETS);
    Engine& e = h.startGame();
    e.loadScene(2);
    h.frames(2);
    e.destroy(*e.find("DragSound1"));
    h.frames(1);
    h.down(e.find("G1")->position().xy());
    ASSERT_TRUE(e.fatalError());
    EXPECT_NE(e.fatalError()->find("\"DragSound1\""), std::string::npos) << *e.fatalError();
    EXPECT_NE(e.fatalError()->find("S2_GarbageDrag"), std::string::npos) << *e.fatalError();
    EXPECT_NE(e.fatalError()->find(e.scene().name), std::string::npos) << *e.fatalError();
}

}  // namespace
}  // namespace spk::test
