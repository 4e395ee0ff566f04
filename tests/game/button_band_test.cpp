// The buttons keep a clear band: in every room nothing a child cleans,
// carries or fills, no cue, and no tool while it works a stain comes within a
// margin of the counter, the tool tray, the timer or the pause button; nor
// does the Bedroom's repair panel come near pause; and what a child carries
// toward a button stops short of it. The buttons sit in the room's view, so
// one screen shape shows every shape.
#include <gtest/gtest.h>

#include <regex>

#include "support/harness.h"

namespace spk::test {
namespace {

constexpr Vec2 kScreen{1620, 1080};  // pixels are canvas units
constexpr float kMargin = 16;        // pixels, about 2 mm on a phone

struct RoomCase {
    int scene;
    const char* name;
    const char* repairPanel;  // drawn under "MiniGame", if the repair has one
    friend void PrintTo(const RoomCase& r, std::ostream* os) { *os << r.name; }
};

// Each tool's cleaning collider and the stains it works.
struct Working {
    const char* collider;
    const char* stains;
};
constexpr Working kWorking[] = {
    {"MobCollider", "Water"}, {"WebCollider", "Web"}, {"SpongeCollider", "Dirt"}, {"VacumeCollider", "Dust"}};

// A room with the timer on, as it is drawn on the test's screen.
void openTimedRoom(Harness& h, int scene) {
    Engine& e = h.startGame();
    e.settings().set("TimedPlay", 1);
    e.setScreenSize(kScreen);
    e.loadScene(scene);
    h.frames(2);
}

const std::regex kKept{R"((Water|Web|Dirt|Dust|P|Shadow|Outline|G|Frame)\d+|\w+Point\d+|\w+Pointing)"};

class ButtonBand : public ::testing::TestWithParam<RoomCase> {
protected:
    ButtonBand() : h(SPARKLE_ASSETS) {
        openTimedRoom(h, GetParam().scene);
        for (const char* name : {"PauseBtn", "TaskPanel", "TaskBar", "TimerText"})
            if (GameObject* o = h.engine().find(name))
                if (auto r = h.engine().drawnRect(*o)) band.push_back({name, grown(*r)});
    }
    static Rect grown(Rect r) { return {r.min - Vec2{kMargin, kMargin}, r.max + Vec2{kMargin, kMargin}}; }
    // Draws `o` for the check, as its steps would show it.
    std::optional<Rect> shown(GameObject& o) {
        for (GameObject* p = &o; p; p = p->parent()) p->setActive(true);
        if (auto* s = o.get<Sprite>()) s->enabled = true;
        if (auto* m = o.get<MeshSprite>()) m->enabled = true;
        return h.engine().drawnRect(o);
    }
    void expectClear(const std::string& what, Rect r, const std::vector<std::string>& only = {}) {
        for (auto& [name, b] : band)
            if ((only.empty() || std::find(only.begin(), only.end(), name) != only.end()) && r.overlaps(b))
                ADD_FAILURE() << what << " drawn " << r.min.x << "," << r.min.y << " to " << r.max.x << "," << r.max.y
                              << " comes within " << kMargin << " px of " << name;
    }
    static bool underRepair(const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p->name() == "MiniGame") return true;
        return false;
    }
    Harness h;
    std::vector<std::pair<std::string, Rect>> band;
};

TEST_P(ButtonBand, NothingToCleanCarryOrFillNorAnyCueLiesInIt) {
    ASSERT_GE(band.size(), 3u);
    std::vector<GameObject*> kept;
    h.engine().scene().walk([&](GameObject& o) {
        if (std::regex_match(o.name(), kKept) && !underRepair(o) && (o.get<Sprite>() || o.get<MeshSprite>()))
            kept.push_back(&o);
    });
    ASSERT_FALSE(kept.empty());
    for (GameObject* o : kept)
        if (auto r = shown(*o)) expectClear(o->name(), *r);
    // The repair comes once the tray has gone: its panel keeps clear of pause.
    if (const char* name = GetParam().repairPanel) {
        auto r = shown(*h.engine().find(name));
        ASSERT_TRUE(r) << name;
        expectClear(name, *r, {"PauseBtn", "TimerText"});
    }
}

TEST_P(ButtonBand, NoToolPassesUnderItWhileItWorksAStain) {
    Engine& e = h.engine();
    for (const Working& w : kWorking) {
        GameObject* collider = e.find(w.collider);
        if (!collider) continue;
        GameObject& tool = *collider->parent();
        auto drawn = shown(tool);
        ASSERT_TRUE(drawn) << tool.name();
        for (int i = 1; GameObject* stain = e.find(w.stains + std::to_string(i)); ++i) {
            // The tool as it stands when its collider is on the stain's middle.
            Vec2 shift = e.worldToScreen(stain->position().xy()) - e.worldToScreen(collider->position().xy());
            expectClear(tool.name() + " on " + stain->name(), {drawn->min + shift, drawn->max + shift});
        }
    }
}

// The finger goes on to the middle of pause (or the counter), carrying a
// tool or a piece of garbage by its middle: what it holds follows it sideways
// but stops below the band, and a tool taken from its tray does not jump at
// the press (it is drawn over the tray). Then the tool still works the stain
// of its family nearest the top.
TEST_P(ButtonBand, WhatIsCarriedTowardAButtonStopsShortOfIt) {
    Engine& e = h.engine();
    // Its box collider on the screen, less what float arithmetic loses at a touching edge.
    auto heldBox = [&](const GameObject& o) {
        constexpr float kSlack = 0.01f;
        Rect w = o.get<BoxCollider2D>()->worldBounds();
        Vec2 a = e.worldToScreen(w.min), b = e.worldToScreen(w.max);
        return Rect{{std::min(a.x, b.x) + kSlack, std::min(a.y, b.y) + kSlack},
                    {std::max(a.x, b.x) - kSlack, std::max(a.y, b.y) - kSlack}};
    };
    auto bandRect = [&](const std::string& name) {
        for (auto& [n, r] : band)
            if (n == name) return r;
        ADD_FAILURE() << name << " not drawn";
        return Rect{};
    };
    auto carry = [&](GameObject& o, const std::string& button) {
        Vec2 from = o.position().xy(), to = e.drawnWorld(*e.find(button));
        h.down(from);
        h.frames(1);
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) h.moveTo(from + (to - from) * (float(i) / kSteps));
        EXPECT_FALSE(heldBox(o).overlaps(bandRect(button))) << o.name() << " carried under " << button;
        EXPECT_NEAR(o.position().x, to.x, 1e-3) << o.name() << " stopped following the finger sideways";
    };

    GameObject& garbage = *e.find("G1");
    carry(garbage, "TaskPanel");
    h.up();
    h.frames(30);

    const Working* w = nullptr;
    for (const Working& c : kWorking)
        if (!w && e.find(c.collider)) w = &c;
    ASSERT_TRUE(w);
    GameObject& collider = *e.find(w->collider);
    GameObject& tool = *collider.parent();
    Vec2 rest = tool.position().xy();
    h.down(rest);
    h.frames(1);
    EXPECT_NEAR((tool.position().xy() - rest).length(), 0, 1e-4) << tool.name() << " jumped out of its tray";
    h.up();
    carry(tool, "PauseBtn");

    GameObject* top = nullptr;
    for (int i = 1; GameObject* stain = e.find(w->stains + std::to_string(i)); ++i)
        if (!top || stain->position().y > top->position().y) top = stain;
    ASSERT_TRUE(top);
    Vec2 reach = collider.position().xy() - tool.position().xy();
    h.moveTo(top->position().xy() - reach);
    h.frames(1);
    EXPECT_NEAR((collider.position().xy() - top->position().xy()).length(), 0, 1e-3)
        << tool.name() << " kept off " << top->name();
}

// A long tool carried by its middle toward a button: the finger goes on to
// the button's middle in 30 steps, and on no step is any part of the tool's
// picture drawn over the button (the picture leans aside, the tool does not
// turn). Then the tool, upright again, works the topmost stain of its family.
struct LongToolCase {
    int scene;
    const char* room;
    const char* tool;
    const char* button;
    friend void PrintTo(const LongToolCase& c, std::ostream* os) { *os << c.room << " " << c.tool << " " << c.button; }
};

class LongTool : public ::testing::TestWithParam<LongToolCase> {
protected:
    LongTool() : h(SPARKLE_ASSETS) { openTimedRoom(h, GetParam().scene); }
    // Points spread over the picture as drawn, its edges included.
    std::vector<Vec2> pictureSamples(const GameObject& o) {
        constexpr int kAlong = 24;
        auto q = h.engine().drawnCorners(o);
        if (!q) return {};
        std::vector<Vec2> points;
        for (int i = 0; i <= kAlong; ++i)
            for (int j = 0; j <= kAlong; ++j) {
                float u = float(i) / kAlong, v = float(j) / kAlong;
                Vec2 bottom = (*q)[0] + ((*q)[1] - (*q)[0]) * u, top = (*q)[3] + ((*q)[2] - (*q)[3]) * u;
                points.push_back(bottom + (top - bottom) * v);
            }
        return points;
    }
    Harness h;
};

TEST_P(LongTool, ItsPictureLeansClearOfTheButtonAndItStillReachesTheTopmostStain) {
    const LongToolCase& c = GetParam();
    Engine& e = h.engine();
    GameObject& tool = *e.find(c.tool);
    GameObject& collider = *tool.children().at(0);
    const Working* w = nullptr;
    for (const Working& k : kWorking)
        if (collider.name() == k.collider) w = &k;
    ASSERT_TRUE(w) << c.tool;
    auto button = e.drawnRect(*e.find(c.button));
    ASSERT_TRUE(button) << c.button;
    Vec2 from = tool.position().xy(), to = e.drawnWorld(*e.find(c.button));
    Vec2 reach = collider.position().xy() - from;

    h.down(from);
    h.frames(1);
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i) {
        h.moveTo(from + (to - from) * (float(i) / kSteps));
        auto samples = pictureSamples(tool);
        ASSERT_FALSE(samples.empty()) << c.tool << " not drawn";
        for (Vec2 p : samples)
            if (button->contains(p)) {
                ADD_FAILURE() << c.tool << " drawn over " << c.button << " at " << p.x << "," << p.y << ", step " << i;
                break;
            }
    }

    GameObject* top = nullptr;
    for (int i = 1; GameObject* stain = e.find(w->stains + std::to_string(i)); ++i)
        if (!top || stain->position().y > top->position().y) top = stain;
    ASSERT_TRUE(top);
    h.moveTo(top->position().xy() - reach);
    h.frames(1);
    EXPECT_NEAR((collider.position().xy() - top->position().xy()).length(), 0, 1e-3) << c.tool << " kept off " << top->name();
    auto upright = [&](const GameObject& o) {
        auto q = e.drawnCorners(o);
        return q && std::abs((*q)[0].y - (*q)[1].y) < 1e-3f;
    };
    EXPECT_TRUE(upright(tool)) << c.tool << " still leaning on " << top->name();
}

INSTANTIATE_TEST_SUITE_P(Tools, LongTool,
                         ::testing::Values(LongToolCase{2, "Bedroom", "WaterBrush", "PauseBtn"},
                                           LongToolCase{2, "Bedroom", "WaterBrush", "TimerText"},
                                           LongToolCase{2, "Bedroom", "WebBrush", "PauseBtn"},
                                           LongToolCase{3, "WashRoom", "WebBrush", "TaskPanel"},
                                           LongToolCase{4, "LivingRoom", "WebBrush", "PauseBtn"},
                                           LongToolCase{5, "Pool", "WaterBrush", "PauseBtn"},
                                           // Wide, not long: no lean clears it, so it goes down.
                                           LongToolCase{2, "Bedroom", "VacumeCleaning", "PauseBtn"}),
                         [](const auto& info) {
                             return std::string(info.param.room) + "_" + info.param.tool + "_" + info.param.button;
                         });

INSTANTIATE_TEST_SUITE_P(Rooms, ButtonBand,
                         ::testing::Values(RoomCase{2, "Bedroom", "Panel"}, RoomCase{3, "WashRoom", nullptr},
                                           RoomCase{4, "LivingRoom", nullptr}, RoomCase{5, "Pool", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
