// Screen shapes: the room's view of aspect 1.5 fitted into any screen, the
// world drawn on beside it, what leaves the room leaving the screen, dimmers
// over the whole screen.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {

struct Shape {
    Vec2 screen;
    Rect view;  // pixels
};

class ScreenShape : public ::testing::TestWithParam<Shape> {
protected:
    ScreenShape() {
        registerProbe(h.registry);
        Engine& e = h.start();
        // Camera: 10.8 x 7.2 units around the origin. A backdrop a little
        // wider than the view, a thing near its right edge, a dimmer.
        GameObject& back = e.create("Backdrop");
        auto& s = back.add<Sprite>();
        s.picture.path = "art/back.svg";
        s.size = {11.4f, 7.2f};
        s.order = -10;
        thing = &e.create("Thing");
        thing->localPosition = {5.2f, 0, 0};
        thing->add<Sprite>().picture.path = "art/thing.svg";
        thing->add<BoxCollider2D>().size = {1, 1};
        probe = &e.addScript<Probe>(*thing);
        e.wake(*thing);
        GameObject& canvas = e.create("Canvas");
        canvas.add<Canvas>();
        dimmer = &e.create("Dimmer", &canvas);
        dimmer->add<Widget>().size = {1620, 1080};
        dimmer->add<Image>().color = {0, 0, 0, 0.4f};
        dimmer->setActive(false);
        button = &e.create("Button", &canvas);
        button->localPosition = {730, 460, 0};
        button->add<Widget>().size = {130, 130};
        button->add<Image>();
        e.setScreenSize(GetParam().screen);
    }
    std::vector<DrawItem> items(const std::string& path) {
        std::vector<DrawItem> out;
        for (auto& d : h.engine().drawList().items)
            if (d.path == path) out.push_back(d);
        return out;
    }
    Harness h;
    Probe* probe = nullptr;
    GameObject *thing = nullptr, *dimmer = nullptr, *button = nullptr;
};

TEST_P(ScreenShape, TheViewKeepsItsAspectAndTheBarsCarryTheBackdrop) {
    Engine& e = h.engine();
    const Shape& c = GetParam();
    Rect v = e.view();
    EXPECT_NEAR(v.min.x, c.view.min.x, 0.5f);
    EXPECT_NEAR(v.min.y, c.view.min.y, 0.5f);
    EXPECT_NEAR(v.max.x, c.view.max.x, 0.5f);
    EXPECT_NEAR(v.max.y, c.view.max.y, 0.5f);
    // The world maps onto the view without stretching.
    Vec2 a = e.worldToScreen({-5.4f, 3.6f}), b = e.worldToScreen({5.4f, -3.6f});
    EXPECT_NEAR(a.x, v.min.x, 0.01f);
    EXPECT_NEAR(b.y, v.max.y, 0.01f);
    EXPECT_NEAR((b.x - a.x) / (b.y - a.y), 1.5f, 1e-4f);

    // The world runs on past the view: the backdrop once, drawn with its
    // bleed, nothing clipped to the view.
    auto backdrop = items("art/back.svg");
    auto thing = items("art/thing.svg");
    ASSERT_EQ(backdrop.size(), 1u);
    ASSERT_EQ(thing.size(), 1u);
    EXPECT_FALSE(backdrop[0].clip);
    EXPECT_FALSE(thing[0].clip);
}

// Something leaving just past the view's side leaves the screen on every
// shape; inside the view its end stays where it was.
TEST_P(ScreenShape, WhatLeavesTheRoomLeavesTheScreen) {
    Engine& e = h.engine();
    Vec2 screen = GetParam().screen;
    EXPECT_FLOAT_EQ(e.pastTheScreen(5.2f), 5.2f);
    EXPECT_FLOAT_EQ(e.pastTheScreen(-3), -3);
    for (float exit : {6.0f, -6.0f}) {
        thing->localPosition.x = e.pastTheScreen(exit);
        auto box = e.drawnRect(*thing);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->max.x <= 0 || box->min.x >= screen.x) << exit << " drawn from " << box->min.x << " to " << box->max.x;
    }
}

TEST_P(ScreenShape, DimmersCoverTheScreenAndTheBarsTakeNoWorldPress) {
    Engine& e = h.engine();
    Vec2 screen = GetParam().screen;
    Rect v = e.view();
    // The corner button stays on the screen whatever its shape.
    auto b = e.widgetScreenRect(*button);
    ASSERT_TRUE(b);
    EXPECT_TRUE(Rect({{0, 0}, screen}).covers(*b, 0.01f));

    dimmer->setActive(true);
    auto d = e.widgetScreenRect(*dimmer);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->covers({{0, 0}, screen}, 0.01f));
    // Halfway through sliding up from below: across the bars on both sides
    // and down to the screen's bottom, its top edge at the view's middle.
    dimmer->localPosition = {0, -540, 0};
    d = e.widgetScreenRect(*dimmer);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->min.x, 0, 0.01f);
    EXPECT_NEAR(d->max.x, screen.x, 0.01f);
    EXPECT_NEAR(d->max.y, screen.y, 0.01f);
    EXPECT_NEAR(d->min.y, (v.min.y + v.max.y) / 2, 0.5f);
    // A flat panel narrower than the view keeps its own rectangle.
    dimmer->localPosition = {0, 0, 0};
    dimmer->get<Widget>()->size = {1000, 1080};
    d = e.widgetScreenRect(*dimmer);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->size().x, v.size().x * 1000 / 1620, 0.5f);
    EXPECT_NEAR(d->min.y, 0, 0.01f) << "as tall as the view, it runs on over the bars above and below";
    dimmer->get<Widget>()->size = {1620, 1080};
    dimmer->setActive(false);

    // A press in the view reaches the thing; beyond the view's edge (where
    // its collider reaches on a wide screen) it does not.
    h.down({5.2f, 0});
    h.up();
    EXPECT_EQ(probe->count("down"), 1u);
    Vec2 past = e.screenToWorld({v.max.x + 2, screen.y / 2});
    if (past.x < 5.7f) {
        h.down(past);
        h.up();
        EXPECT_EQ(probe->count("down"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape,
                         ::testing::Values(Shape{{1024, 768}, {{0, 42.67f}, {1024, 725.33f}}},
                                           Shape{{1200, 800}, {{0, 0}, {1200, 800}}},
                                           Shape{{1280, 800}, {{40, 0}, {1240, 800}}},
                                           Shape{{2340, 1080}, {{360, 0}, {1980, 1080}}}));

}  // namespace
}  // namespace spk::test
