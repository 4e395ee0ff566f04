// Scene files: what a good file builds, and the exact error each damage gives.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/scene_loader.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// Writes JSON scene files into the harness's folder, loads them through the engine, and checks
// either the objects that result or the exact error text. Holder and Mixed are the script classes
// the scenes name; the fixture registers both before starting the harness, and gtest builds a
// fresh fixture for each test. Scene text goes through load(), which writes it, loads it, records
// the path and hands back the engine's fatal error for comparison. The catalogue test goes round
// the engine: it calls readCatalogue directly and checks the exception thrown.
struct Holder : Script {
    float Speed = 0;
    int Count = 0;
    bool Flag = false;
    std::string Label;
    Vec3 Where;
    Color Tint;
    ObjectRef Target;
    std::vector<ObjectRef> Items;
    Picture Art;
    Sound Clip;
    // Shows a test how often Go ran. It is not registered as a field, so a scene file cannot set
    // it.
    int goes = 0;
    void Go() { ++goes; }
};

// Script is not its first base, and a mix-in after it has a field and an
// operation of its own: each must still reach the member it names.
struct Lead {
    virtual ~Lead() = default;
    // Takes up space ahead of Holder inside a Mixed, so the address of the whole object does not
    // serve for its Holder part.
    int lead = 0;
};
struct Tally {
    virtual ~Tally() = default;
    int Turns = 0;
    // Keeps the arguments in call order; Ping adds -1, so this one list shows which of the two
    // operations ran and with what number.
    std::vector<int> turned;
    void Turn(int n) { turned.push_back(n); }
};
struct Mixed : Lead, Holder, Tally {
    int Own = 0;
    void Ping() { turned.push_back(-1); }
};

class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        h.registry.add<Holder>("Holder")
            .field("Speed", &Holder::Speed)
            .field("Count", &Holder::Count)
            .field("Flag", &Holder::Flag)
            .field("Label", &Holder::Label)
            .field("Where", &Holder::Where)
            .field("Tint", &Holder::Tint)
            .field("Target", &Holder::Target)
            .field("Items", &Holder::Items)
            .field("Art", &Holder::Art)
            .field("Clip", &Holder::Clip)
            .op("Go", &Holder::Go);
        // C++ types a member pointer by the class that declares the member: &Mixed::Speed is a
        // float Holder::*, and &Mixed::Turn belongs to Tally. The registry has to take these for a
        // Mixed and apply each to the right base part.
        h.registry.add<Mixed>("Mixed")
            .field("Speed", &Mixed::Speed)
            .field("Target", &Mixed::Target)
            .field("Turns", &Mixed::Turns)
            .field("Own", &Mixed::Own)
            .op("Go", &Mixed::Go)
            .op("Turn", &Mixed::Turn)
            .op("Ping", &Mixed::Ping);
        h.start();
    }
    // Loads `text` as a scene file; the error line, or "" when it loaded.
    std::string load(const std::string& text) {
        std::filesystem::path f = h.dir() / "scene.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the engine reads it. A named stream could leave the text in its buffer.
        std::ofstream(f) << text;
        h.engine().loadSceneFile(f);
        // Tests that build the expected message from path must call load() first; until then it is
        // empty.
        path = f.string();
        return h.engine().fatalError().value_or("");
    }
    Harness h;
    std::string path;
};

TEST_F(SceneFileTest, GoodFileBuildsObjectsComponentsAndReferences) {
    // ASSERT stops here on a failed load, before the lookups below could dereference null. The
    // scene leaves out Holder's Clip, so it also shows that a registered field may be absent.
    ASSERT_EQ(load(R"({
      "camera": {"size": 3.6, "background": "#102030"},
      "objects": [
        {"name": "Bin", "position": [3, -1], "rotation": 10, "scale": 2,
         "sprite": {"art": "art/square.svg", "order": 4, "color": "#ff000080", "size": [1, 1.5]},
         "collider2d": {},
         "children": [{"name": "Lid", "position": [0, 1]}]},
        {"name": "Host", "scripts": [{"class": "Holder", "Speed": 1.5, "Count": 3, "Flag": true,
          "Label": "hi", "Where": [1, 2, 3], "Tint": "#00ff00", "Target": "Lid",
          "Items": ["Bin", "Lid"], "Art": "art/square.svg"}]},
        {"name": "Canvas", "canvas": {}, "children": [
          {"name": "PlayBtn", "widget": {"size": [300, 300]}, "image": {"art": "art/square.svg"},
           "button": {"onClick": [{"object": "Host", "op": "Go"}]}}]}
      ],
      "templates": [{"name": "Cloud", "sprite": {"art": "art/square.svg"}}]
    })"), "");
    Engine& e = h.engine();
    GameObject* bin = e.find("Bin");
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->get<Sprite>()->order, 4);
    // The last two digits of "#ff000080" are the alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(bin->get<Sprite>()->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(bin->get<BoxCollider2D>()->size, (Vec2{1, 1.5f}));  // fitted to the sprite
    // A single number for scale applies to x and y and leaves z at 1.
    EXPECT_EQ(bin->localScale, (Vec3{2, 2, 1}));
    // Lid sits at (0, 1) under Bin. Bin's scale makes that (0, 2), its 10 degree turn gives a y of
    // 2 * cos(10°), about 1.97, and its own y of -1 brings the result to about 0.97.
    EXPECT_NEAR(e.find("Lid")->position().y, -1 + 2 * std::cos(10 * kDeg2Rad), 1e-5);
    auto* holder = e.find("Host")->script<Holder>();
    ASSERT_NE(holder, nullptr);
    // Lid is nested under Bin, so a reference finds its object by name at any depth, not just
    // among the top-level ones.
    EXPECT_EQ(holder->Target.get(), e.find("Lid"));
    ASSERT_EQ(holder->Items.size(), 2u);
    EXPECT_EQ(holder->Items[0].get(), bin);
    EXPECT_EQ(holder->Where, (Vec3{1, 2, 3}));
    EXPECT_EQ(e.find("Cloud"), nullptr);  // templates are not in the scene
    // The copy keeps the template's plain name, so find() returns null for "Cloud" before this
    // call and the copy after it.
    GameObject& copy = e.instantiate(*e.scene().templates()[0], {-5.66f, 4, 0}, {});
    EXPECT_EQ(copy.name(), "Cloud");
    EXPECT_EQ(e.find("Cloud"), &copy);
    EXPECT_EQ(copy.position(), (Vec3{-5.66f, 4, 0}));
}

TEST_F(SceneFileTest, FieldsAndOperationsReachTheirMemberWhicheverBaseHoldsIt) {
    ASSERT_EQ(load(R"({"objects": [{"name": "M", "scripts": [{"class": "Mixed",
      "Speed": 2.5, "Target": "M", "Turns": 7, "Own": 9}]}]})"), "");
    GameObject* o = h.engine().find("M");
    auto* m = o->script<Mixed>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Speed, 2.5f);
    EXPECT_EQ(m->Count, 0);  // its neighbour untouched
    EXPECT_EQ(m->Target.get(), o);
    EXPECT_EQ(m->Turns, 7);
    EXPECT_EQ(m->Own, 9);
    // call() returns whether the class has an operation of that name; an unknown one gives false
    // and adds nothing to turned.
    EXPECT_TRUE(m->call("Turn", 4));
    EXPECT_TRUE(m->call("Turn"));  // no argument: 0
    EXPECT_TRUE(m->call("Ping"));
    EXPECT_TRUE(m->call("Go"));
    EXPECT_FALSE(m->call("Nope"));
    EXPECT_EQ(m->turned, (std::vector<int>{4, 0, -1}));
    EXPECT_EQ(m->goes, 1);
}

struct Broken {
    // Becomes the suffix of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    const char* error;  // after "scene file <path>: "
};

// SceneFileTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenSceneFile : public SceneFileTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenSceneFile, RefusedWithOneLineNamingFileObjectAndField) {
    // Must run before the expected text is put together, because load() sets path.
    std::string error = load(GetParam().text);
    EXPECT_EQ(error, "scene file " + path + ": " + GetParam().error);
    // Each damaged text names its outer object "A", so this lookup is meaningful for every case; a
    // new case should do the same.
    EXPECT_EQ(h.engine().find("A"), nullptr);  // nothing of the refused file is left
    // back() on an empty list is undefined, hence ASSERT rather than EXPECT.
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().level, Log::Level::Error);
    EXPECT_EQ(Log::lines().back().text, error);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenSceneFile,
    ::testing::Values(
        Broken{"syntax", "{\"objects\": [\n  {\"name\": \"A\",]\n}",
               "line 2 column 16: syntax error: syntax error while parsing object key - unexpected ']'; "
               "expected string literal"},
        Broken{"unknown_class", R"({"objects": [{"name": "A", "scripts": [{"class": "Nope"}]}]})",
               "object \"A\": field \"scripts\": unknown script class \"Nope\""},
        Broken{"unknown_field", R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "Sped": 1}]}]})",
               "object \"A\": unknown field \"Holder.Sped\""},
        Broken{"wrong_type", R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "Count": 1.5}]}]})",
               "object \"A\": field \"Holder.Count\": expected an integer"},
        Broken{"bad_colour", R"({"objects": [{"name": "A", "sprite": {"color": "red"}}]})",
               "object \"A\": field \"sprite.color\": expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        Broken{"missing_objects",
               R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "Target": "Ghost", "Items": ["A", "Ghoul"]}]}]})",
               "object \"A\": field \"Holder.Items\": no object named \"Ghoul\"; "
               "object \"A\": field \"Holder.Target\": no object named \"Ghost\""},
        Broken{"missing_picture", R"({"objects": [{"name": "A", "sprite": {"art": "art/nothing.svg"}}]})",
               "object \"A\": field \"sprite.art\": missing asset \"art/nothing.svg\""},
        Broken{"missing_sound", R"({"objects": [{"name": "A", "sounds": [{"clip": "audio/none.ogg"}]}]})",
               "object \"A\": field \"sounds.clip\": missing asset \"audio/none.ogg\""},
        Broken{"path_outside_assets", R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "Art": "../../etc/passwd"}]}]})",
               "object \"A\": field \"Holder.Art\": missing asset \"../../etc/passwd\""},
        Broken{"unknown_component", R"({"objects": [{"name": "A", "sprit": {}}]})",
               "object \"A\": unknown field \"sprit\""},
        Broken{"unknown_component_key", R"({"objects": [{"name": "A", "sprite": {"colour": "#ffffff"}}]})",
               "object \"A\": field \"sprite\": unknown field \"colour\""},
        Broken{"unknown_animator_key",
               R"({"objects": [{"name": "A", "animator": {"states": {"Idle": {"keys": [{"t": 0}, {"rotaton": [0, 0, 9]}]}}}}]})",
               "object \"A\": field \"animator.states.Idle.keys.1\": unknown field \"rotaton\""},
        Broken{"animator_key_of_the_wrong_type",
               R"({"objects": [{"name": "A", "animator": {"states": {"Idle": {"length": "long"}}}}]})",
               "object \"A\": field \"animator.states.Idle.length\": expected a number"},
        Broken{"transition_without_a_state",
               R"({"objects": [{"name": "A", "animator": {"states": {"Idle": {}}, "transitions": [{"flag": "On"}]}}]})",
               "object \"A\": field \"animator.transitions.0\": missing field \"to\""},
        Broken{"particle_fade_with_no_life_left", R"({"objects": [{"name": "A", "particles": {"fadeFrom": 1}}]})",
               "object \"A\": field \"particles.fadeFrom\": expected at least 0 and below 1"},
        Broken{"nameless_child", R"({"objects": [{"name": "A", "children": [{"position": [0, 0]}]}]})",
               "object under \"A\": field \"name\": expected a string"},
        Broken{"binding_to_nothing",
               R"({"objects": [{"name": "A", "widget": {}, "button": {"onClick": [{"object": "A", "op": "Go"}]}}]})",
               "object \"A\": binding \"Go\": no script on \"A\" has that operation"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, UnreadableFileIsNamed) {
    std::filesystem::create_directory(h.dir() / "folder.json");
    // Both files go through one engine, so the second load must replace the first one's error, not
    // keep it. A folder exists but has no text to read, and must give the same message as an
    // absent file.
    for (const char* name : {"absent.json", "folder.json"}) {
        h.engine().loadSceneFile(h.dir() / name);
        EXPECT_EQ(h.engine().fatalError().value_or(""), "scene file " + (h.dir() / name).string() + ": cannot be read");
    }
}

// The catalogue is read before any scene: each damage names the file, and the entry where it applies.
TEST_F(SceneFileTest, DamagedCatalogueIsNamed) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* error;  // after "scene catalogue <path>: "
    } cases[] = {
        {nullptr, "cannot be read"},
        {"[{\"name\": \"Mainmenu\", \"file\": \"0-mainmenu.json\"},\n {\"name\": \"1-Sel",
         "line 2 column 17: syntax error: syntax error while parsing value - invalid string: missing closing quote; "
         "last read: '\"1-Sel'"},
        {"{\"name\": \"Mainmenu\", \"file\": \"0-mainmenu.json\"}", "expected a list of scenes"},
        {"[{\"name\": \"Mainmenu\", \"file\": \"0-mainmenu.json\"}, {\"name\": \"X\", \"file\": 3}]",
         "entry 1: expected {\"name\": ..., \"file\": ...}"},
    };
    std::filesystem::path file = h.dir() / "catalogue.json";
    for (auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Clears the previous case's file, so a null text really means no file; removing one that
        // does not exist is no error.
        std::filesystem::remove(file);
        // As in load(), the unnamed stream closes here, before the read.
        if (c.text) std::ofstream(file) << c.text;
        try {
            readCatalogue(file);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            // The std::string makes this compare characters; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(e.what()), "scene catalogue " + file.string() + ": " + c.error);
        }
    }
}

}  // namespace
}  // namespace spk::test
