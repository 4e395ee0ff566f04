// Particles: where they start, how they fade and turn over, and where they
// are drawn, in the world or under a canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/harness.h"

namespace spk::test {
namespace {

class Particles : public ::testing::Test {
protected:
    Particles() { h.start(); }
    ParticleEmitter& emitter(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = h.engine().create(name, parent);
        o.localPosition = {at.x, at.y, 0};
        auto& p = o.add<ParticleEmitter>();
        p.picture = {"art/square.svg"};
        return p;
    }
    Harness h;
};

TEST_F(Particles, StartAnywhereInTheirBoxAndTumbleFromAnyAngle) {
    auto& p = emitter("Confetti", {1, 2});
    p.area = {4, 2};
    p.tumble = true;
    p.count = 400;
    p.play();
    auto [left, right] = std::minmax_element(p.particles.begin(), p.particles.end(),
                                             [](auto& a, auto& b) { return a.pos.x < b.pos.x; });
    auto [low, high] = std::minmax_element(p.particles.begin(), p.particles.end(),
                                           [](auto& a, auto& b) { return a.pos.y < b.pos.y; });
    EXPECT_GE(left->pos.x, -1);
    EXPECT_LE(right->pos.x, 3);
    EXPECT_GE(low->pos.y, 1);
    EXPECT_LE(high->pos.y, 3);
    EXPECT_GT(right->pos.x - left->pos.x, 3.6f);  // the whole width, not a point
    EXPECT_GT(high->pos.y - low->pos.y, 1.8f);
    auto [flat, turned] = std::minmax_element(p.particles.begin(), p.particles.end(),
                                              [](auto& a, auto& b) { return a.angle < b.angle; });
    EXPECT_GT(turned->angle - flat->angle, 300);
    const auto& first = p.particles.front();
    float before = p.widthShown(first);
    p.step(0.1f);
    EXPECT_NE(p.widthShown(p.particles.front()), before);  // it turns over as it flies
    for (auto& q : p.particles) {
        EXPECT_GE(p.widthShown(q), 0.15f);  // edge on, still a sliver
        EXPECT_LE(p.widthShown(q), 1);
    }
}

TEST_F(Particles, WithoutABoxOrTumblingTheyStartAtTheEmitterUpright) {
    auto& p = emitter("Sparks", {1, 2});
    p.play();
    for (auto& q : p.particles) {
        EXPECT_EQ(q.pos, (Vec2{1, 2}));
        EXPECT_EQ(q.angle, 0);
        EXPECT_EQ(p.widthShown(q), 1);
    }
}

TEST_F(Particles, FadeStartsAtItsShareOfTheLife) {
    struct Case {
        float fadeFrom, lived, opacity;
    };
    ParticleEmitter::Particle q;
    q.life = 2;
    for (Case c : {Case{0, 0, 1}, Case{0, 0.5f, 0.5f}, Case{0.75f, 0.5f, 1}, Case{0.75f, 0.75f, 1},
                   Case{0.75f, 0.875f, 0.5f}, Case{0.75f, 1, 0}}) {
        ParticleEmitter p;
        p.fadeFrom = c.fadeFrom;
        q.age = c.lived * q.life;
        EXPECT_NEAR(p.opacity(q), c.opacity, 1e-5) << "fade from " << c.fadeFrom << " at " << c.lived;
    }
}

// The view is 810 x 540 pixels, so a canvas of 1620 x 1080 draws at half size.
TEST_F(Particles, UnderACanvasTheyFlyInItsUnitsAndDrawAboveTheWorld) {
    Engine& e = h.engine();
    e.setScreenSize({810, 540});
    GameObject& wall = e.create("Wall");
    auto& s = wall.add<Sprite>();
    s.picture = {"art/square.svg"};
    s.order = 5000;  // far above the particles' own order: a canvas is above all the same
    GameObject& ui = e.create("Party");
    ui.add<Canvas>();
    auto& p = emitter("Confetti", {100, 200}, &ui);
    p.count = 1;
    p.speedMin = p.speedMax = 0;
    p.sizeMin = p.sizeMax = 40;
    p.gravity = -100;
    p.lifetime = 10;
    p.play();
    p.step(1);  // one step of a second: a fall of 100 canvas units
    DrawList dl = e.drawList();
    ASSERT_EQ(dl.items.size(), 2u);
    EXPECT_EQ(dl.items[0].color, s.color);  // the wall first ...
    const DrawItem& piece = dl.items[1];    // ... the particle on top
    EXPECT_EQ(piece.path, "art/square.svg");
    EXPECT_NEAR(piece.center.x, 405 + 100 * 0.5f, 1e-3);
    EXPECT_NEAR(piece.center.y, 270 - 100 * 0.5f, 1e-3);
    EXPECT_NEAR(piece.size.y, 20, 1e-3);
}

}  // namespace
}  // namespace spk::test
