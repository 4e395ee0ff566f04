// A small finger's press: buttons and colliders answer over a finger's size
// at least (120/780 of the view's height: 166 px at 1620x1080, 1.11 world
// units), and where those grown areas overlap the press goes to the nearest;
// a thing's own box comes before another's grown area, and a blocker drawn
// over them before either.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {

class Finger : public ::testing::Test {
protected:
    Finger() {
        registerProbe(h.registry);
        Engine& e = h.start();
        // Two small things 0.8 apart, their own boxes 0.6 wide: grown, they
        // overlap between x 0.246 and 0.554. A surface without scripts (a
        // panel behind them) and a blocker over everything, switched off.
        a = &thing("A", {0, 0}, 5);
        b = &thing("B", {0.8f, 0}, 6);
        surface(e.create("Surface"), {0, -1.2f}, {4, 1.6f}, 1);
        blocker = &surface(e.create("Blocker"), {0, 0}, {12, 8}, 100);
        blocker->get<BoxCollider2D>()->enabled = false;
        // Two buttons of 100 canvas units 150 apart (grown, they overlap
        // between x 67 and 83), on a backing panel, and a dimmer over them.
        target = &e.create("target");
        clicks = &e.addScript<Probe>(*target);
        e.wake(*target);
        GameObject& canvas = e.create("Canvas");
        canvas.add<Canvas>();
        widget(canvas, "Backing", {0, -300}, {900, 400}).add<Image>().raycast = true;
        button(canvas, {0, -300}, 1);
        button(canvas, {150, -300}, 2);
        dimmer = &widget(canvas, "Dimmer", {0, 0}, {1620, 1080});
        dimmer->add<Image>().raycast = true;
        dimmer->setActive(false);
        h.frames(1);
    }
    GameObject& surface(GameObject& o, Vec2 at, Vec2 size, int order) {
        o.localPosition = {at.x, at.y, 0};
        o.add<BoxCollider2D>().size = size;
        o.get<BoxCollider2D>()->order = order;
        return o;
    }
    GameObject& thing(const char* name, Vec2 at, int order) {
        Engine& e = h.engine();
        GameObject& o = surface(e.create(name), at, {0.6f, 0.6f}, order);
        e.addScript<Probe>(o);
        e.wake(o);
        return o;
    }
    GameObject& widget(GameObject& canvas, const char* name, Vec2 at, Vec2 size) {
        GameObject& o = h.engine().create(name, &canvas);
        o.localPosition = {at.x, at.y, 0};
        o.add<Widget>().size = size;
        return o;
    }
    void button(GameObject& canvas, Vec2 at, int arg) {
        GameObject& o = widget(canvas, "Btn", at, {100, 100});
        o.add<Image>();
        o.add<Button>().onClick.push_back({"target", "Probe", "Arg", arg});
    }
    // Who took a press at a world point: "A", "B" or "" (neither).
    std::string pressAt(Vec2 world) {
        size_t was[] = {a->script<Probe>()->count("down"), b->script<Probe>()->count("down")};
        h.down(world);
        h.up();
        if (a->script<Probe>()->count("down") > was[0]) return "A";
        if (b->script<Probe>()->count("down") > was[1]) return "B";
        return "";
    }
    // Which button a tap at a canvas point (1620 x 1080, origin at the middle) clicked, 0 for none.
    int tapAt(Vec2 canvas) {
        size_t was = clicks->calls.size();
        Vec2 screen{810 + canvas.x, 540 - canvas.y};
        h.down(h.engine().screenToWorld(screen));
        h.up();
        for (size_t i = was; i < clicks->calls.size(); ++i)
            if (clicks->calls[i].rfind("Arg ", 0) == 0) return std::stoi(clicks->calls[i].substr(4));
        return 0;
    }
    Harness h;
    GameObject *a = nullptr, *b = nullptr, *blocker = nullptr, *target = nullptr, *dimmer = nullptr;
    Probe* clicks = nullptr;
};

TEST_F(Finger, ACollidersPressGoesToTheNearestGrownArea) {
    struct Case {
        Vec2 at;
        const char* took;
        const char* why;
    } cases[] = {
        {{0, 0.5f}, "A", "above A's own box, inside its grown area"},
        {{0.35f, 0}, "A", "in both grown areas, nearer A though B is drawn over it"},
        {{0.45f, 0}, "B", "in both grown areas, nearer B"},
        {{0.28f, 0}, "A", "on A's own box, inside B's grown area"},
        {{0, -0.45f}, "A", "A's grown area over the surface behind it"},
        {{0, -1.5f}, "", "the surface alone"},
        {{-0.6f, 0}, "", "past A's grown area"},
    };
    for (const Case& c : cases) EXPECT_EQ(pressAt(c.at), c.took) << c.why;
    blocker->get<BoxCollider2D>()->enabled = true;
    EXPECT_EQ(pressAt({0, 0.5f}), "") << "a blocker drawn over the grown area";
    EXPECT_EQ(pressAt({0, 0}), "") << "a blocker drawn over the own box";
}

TEST_F(Finger, AButtonsTapGoesToTheNearestGrownArea) {
    struct Case {
        Vec2 at;
        int clicked;
        const char* why;
    } cases[] = {
        {{0, -300}, 1, "the first button's middle"},
        {{0, -370}, 1, "below the first button, inside its grown area, over the backing"},
        {{70, -300}, 1, "in both grown areas, nearer the first"},
        {{80, -300}, 2, "in both grown areas, nearer the second"},
        {{0, -390}, 0, "past the grown area: the backing takes it"},
    };
    for (const Case& c : cases) EXPECT_EQ(tapAt(c.at), c.clicked) << c.why;
    dimmer->setActive(true);
    EXPECT_EQ(tapAt({0, -370}), 0) << "a dimmer drawn over the grown area";
}

TEST_F(Finger, TheReachMeasuredIsTheGrownArea) {
    Engine& e = h.engine();
    float finger = e.view().size().y * 120 / 780;
    EXPECT_NEAR(e.pressArea(*a)->size().x, finger, 0.01f);
    EXPECT_NEAR(e.pressArea(*e.find("Surface"))->size().x, 600, 0.01f) << "what is larger keeps its size";
}

}  // namespace
}  // namespace spk::test
