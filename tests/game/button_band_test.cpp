// The buttons keep a clear band: in every room nothing a child cleans,
// carries or fills, no cue, and no tool while it works a stain comes within a
// margin of the counter, the tool tray, the timer or the pause button; nor
// does the Bedroom's repair panel come near pause. The buttons
// sit in the room's view, so one screen shape shows every shape.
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

const std::regex kKept{R"((Water|Web|Dirt|Dust|P|Shadow|Outline|G|Frame)\d+|\w+Point\d+|\w+Pointing)"};

class ButtonBand : public ::testing::TestWithParam<RoomCase> {
protected:
    ButtonBand() : h(SPARKLE_ASSETS) {
        Engine& e = h.startGame();
        e.settings().set("TimedPlay", 1);
        e.setScreenSize(kScreen);
        e.loadScene(GetParam().scene);
        h.frames(2);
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

INSTANTIATE_TEST_SUITE_P(Rooms, ButtonBand,
                         ::testing::Values(RoomCase{2, "Bedroom", "Panel"}, RoomCase{3, "WashRoom", nullptr},
                                           RoomCase{4, "LivingRoom", nullptr}, RoomCase{5, "Pool", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
