// The names a script looks up while it runs are checked when its scene
// loads: every such name of a room, renamed in a copy of the room's file, and
// every component declared for it, taken off it, gets the file refused with
// the name in its one error line; an object taken away in play stops the game
// with the scene, the script and the name; and with the lookup check on, a
// lookup that no declaration covers stops the game.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/house.h"
#include "game/lookups.h"
#include "platform/scene_loader.h"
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

// Every room of the house, by its scene.
class DeclaredLookups : public ::testing::TestWithParam<HouseRoom> {
protected:
    std::string file() const {
        return readCatalogue(fs::path(SPARKLE_ASSETS) / "scenes" / "catalogue.json").at(GetParam().scene).file;
    }
};

TEST_P(DeclaredLookups, EachRenamedNameIsRefusedAtLoad) {
    Harness h(SPARKLE_ASSETS);
    Engine& e = h.startGame();
    e.loadScene(GetParam().scene);
    ASSERT_FALSE(e.fatalError());
    std::set<std::string> names = declaredNames(e);
    ASSERT_FALSE(names.empty());
    const std::string text = read(fs::path(SPARKLE_ASSETS) / "scenes" / file());
    for (const std::string& name : names) {
        // Every object of that name, so no namesake stands in for it.
        std::string field = "\"name\": \"" + name + "\"";
        std::string copy = std::regex_replace(text, std::regex(std::regex_replace(field, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)")),
                                              "\"name\": \"" + name + " renamed\"");
        ASSERT_NE(copy, text) << name << " names no object of the file";
        fs::path damaged = h.dir() / file();
        std::ofstream(damaged) << copy;
        Harness check(SPARKLE_ASSETS);
        Engine& c = check.startGame();
        c.loadSceneFile(damaged);
        ASSERT_TRUE(c.fatalError()) << name << " renamed, and the scene still loads";
        EXPECT_NE(c.fatalError()->find("\"" + name + "\""), std::string::npos) << *c.fatalError();
    }
}

// Every component of every object of that name in the document, by its key, taken off.
void takeOff(nlohmann::json& objects, const std::string& name, const std::string& key) {
    for (auto& o : objects) {
        if (o.value("name", "") == name) o.erase(key);
        if (o.contains("children")) takeOff(o["children"], name, key);
    }
}

TEST_P(DeclaredLookups, EachDeclaredComponentTakenOffIsRefusedAtLoad) {
    Harness h(SPARKLE_ASSETS);
    Engine& e = h.startGame();
    e.loadScene(GetParam().scene);
    ASSERT_FALSE(e.fatalError());
    std::set<std::pair<std::string, Kind>> parts;
    e.scene().walk([&](GameObject& o) {
        for (Script* s : o.scripts())
            for (const Lookup& l : s->looksUp())
                if (!l.mayLack)
                    for (Kind k : l.parts) parts.emplace(l.name, k);
    });
    ASSERT_FALSE(parts.empty());
    const auto doc = nlohmann::json::parse(read(fs::path(SPARKLE_ASSETS) / "scenes" / file()));
    for (auto& [name, kind] : parts) {
        auto copy = doc;
        takeOff(copy["objects"], name, sceneKey(kind));
        fs::path damaged = h.dir() / file();
        std::ofstream(damaged) << copy.dump(1);
        Harness check(SPARKLE_ASSETS);
        Engine& c = check.startGame();
        c.loadSceneFile(damaged);
        if (!c.fatalError()) {
            // Loaded only if a script on it that needs the collider fitted one.
            const GameObject* o = c.find(name);
            EXPECT_TRUE(o && o->has(kind)) << name << " without its " << sceneKey(kind) << ", and the scene still loads";
            continue;
        }
        EXPECT_NE(c.fatalError()->find("\"" + name + "\", which has no \"" + sceneKey(kind) + "\""), std::string::npos)
            << *c.fatalError();
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, DeclaredLookups,
                         ::testing::ValuesIn(kHouse),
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

// A script that looks up what a test tells it, declaring "Declared" with its
// sprite and "Maybe" as optional.
struct Peek : GameScript {
    std::function<void(Peek&)> look;
    void update() override {
        if (look) look(*this);
    }
    Lookups looksUp() const override { return {{"Declared", {Kind::Sprite}}, Lookup::optional("Maybe")}; }
};

TEST(LookupCheck, StopsTheGameAtALookupNoDeclarationCovers) {
    struct Case {
        const char* name;
        std::function<void(Peek&)> look;
        const char* stop;  // "" when the game runs on
    } cases[] = {
        {"declared", [](Peek& p) { p.part<Sprite>("Declared").enabled = true; }, ""},
        {"optional", [](Peek& p) { (void)p.findOptional("Maybe"); }, ""},
        {"undeclared name", [](Peek& p) { (void)p.named("Other"); }, "looks up \"Other\" as required without declaring it"},
        {"undeclared optional name", [](Peek& p) { (void)p.findOptional("Other"); },
         "looks up \"Other\" without declaring it"},
        {"optional taken as required", [](Peek& p) { (void)p.named("Maybe"); },
         "looks up \"Maybe\" as required without declaring it"},
        {"undeclared component", [](Peek& p) { (void)p.partOf<SoundSource>(p.named("Declared")); },
         "uses \"Declared\" for its \"sounds\" without declaring it"},
    };
    for (bool on : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (on ? ", checked" : ", unchecked"));
            Harness h;
            h.checkLookups = on;
            h.registry.add<Peek>("Peek");
            Engine& e = h.start();
            fs::path file = h.dir() / "peek.json";
            std::ofstream(file) << R"({"objects": [{"name": "Host", "scripts": [{"class": "Peek"}]},
                                                   {"name": "Declared", "sprite": {}, "sounds": [{}]},
                                                   {"name": "Other"}, {"name": "Maybe"}]})";
            e.loadSceneFile(file);
            h.frames(1);
            ASSERT_FALSE(e.fatalError()) << *e.fatalError();
            e.find("Host")->script<Peek>()->look = c.look;
            h.frames(1);
            std::string want = on && *c.stop ? std::string("scene peek: object \"Host\": script \"Peek\": ") + c.stop : "";
            EXPECT_EQ(e.fatalError().value_or(""), want);
        }
    }
}

}  // namespace
}  // namespace spk::test
