// The menu's clouds: templates spawned in turn, entry 0 never; and the
// decorative motion, which stays still where a grown-up chose less motion.
#include <fstream>

#include <gtest/gtest.h>

#include "game/decorative_motion.h"
#include "register_game.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// Writes a scene whose Spawner lists templates C0, C1 and so on, runs it for 60 frames per
// expected cloud, and returns the names of the other root objects in the order the scene holds
// them.
std::vector<std::string> spawnOrder(int templates, int spawns) {
    Harness h;
    registerGameScripts(h.registry);
    Engine& e = h.start();
    std::string json = "{\"objects\": [{\"name\": \"Spawner\", \"scripts\": [{\"class\": \"_0CloudsScript\", "
                       "\"CloudInTime\": 0.5, \"CloudWait\": 0.5, \"Clouds\": [";
    std::string tmpl;
    for (int i = 0; i < templates; ++i) {
        json += (i ? ", \"C" : "\"C") + std::to_string(i) + "\"";
        tmpl += (i ? ", {\"name\": \"C" : "{\"name\": \"C") + std::to_string(i) + "\"}";
    }
    json += "]}]}], \"templates\": [" + tmpl + "]}";
    std::ofstream(h.dir() / "clouds.json") << json;
    e.loadSceneFile(h.dir() / "clouds.json");
    // The message is built only when the check fails, so an empty error is not dereferenced.
    EXPECT_FALSE(e.fatalError()) << *e.fatalError();
    h.frames(60 * spawns);
    std::vector<std::string> names;
    for (auto* r : e.scene().roots())
        if (r->name() != "Spawner") {
            names.push_back(r->name());
            // The templates carry just a name, with no script of their own to move them, so the
            // spawn position can still be checked here.
            EXPECT_FLOAT_EQ(r->position().x, -5.66f);
            EXPECT_GE(r->position().y, 3.77f);
            EXPECT_LE(r->position().y, 4.35f);
        }
    return names;
}

TEST(Clouds, SpawnFromEntryOneInTurn) {
    EXPECT_EQ(spawnOrder(3, 4), (std::vector<std::string>{"C1", "C2", "C1", "C2"}));
}

// Stepping past the last entry wraps to 1, not 0.
TEST(Clouds, TwoEntriesSpawnEntryOneEveryTime) {
    EXPECT_EQ(spawnOrder(2, 3), (std::vector<std::string>{"C1", "C1", "C1"}));
}

TEST(Clouds, OneEntrySpawnsNothingAndDoesNotCrash) { EXPECT_TRUE(spawnOrder(1, 2).empty()); }

// In the Bedroom: the task buttons' wobble, a pointer's bob and a tool's
// pulse move, or, with less motion, stay as the room has them; the menu's
// clouds come, or none does.
TEST(DecorativeMotion, MovesUnlessAGrownUpChoseLessMotion) {
    for (int less : {0, 1}) {
        SCOPED_TRACE(less ? "less motion" : "motion");
        Harness h(SPARKLE_ASSETS);
        Engine& e = h.startGame();
        e.settings().set("ReducedMotion", less);
        e.settings().set("Consent", 1);  // no first-launch note holding the menu still
        e.loadScene(0);
        h.frames(2);
        const std::size_t objects = e.scene().roots().size();
        h.frames(600);
        EXPECT_EQ(e.scene().roots().size() == objects, less == 1);  // no cloud came

        e.loadScene(2);
        h.frames(2);
        const GameObject* task = e.find("TaskBtn1");
        const GameObject* pointer = e.find("BinPointing");
        ASSERT_TRUE(task && pointer);
        const float turn = task->localEuler.z;
        const Vec3 at = pointer->position();
        h.frames(20);
        EXPECT_EQ(task->localEuler.z == turn, less == 1);
        EXPECT_EQ(pointer->position() == at, less == 1);
    }
}

}  // namespace
}  // namespace spk::test
