// The modal layer: while a full-screen advert or a modal widget is up, what a
// press or the back key reaches, and what lies beneath that it must not.
#include <gtest/gtest.h>

#include "platform/ads/test_ad_network.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// Writes down the back key as the scene sees it.
struct BackWatcher : Script {
    int backs = 0;
    void update() override { backs += engine().backKey(); }
};

enum class Up { Nothing, Modal, ModalWithoutBack, TwoModals, AModalBelowAButtonCanvas, Advert };
enum class Act { PressBehind, PressWorld, PressInside, PressLowerInside, PressCorner, Back };

struct Case {
    const char* name;
    Up up;
    Act act;
    std::vector<std::string> calls;  // what the target heard, in order
    int sceneBacks;                  // back keys the scene saw
    bool advertAfter = false;        // still showing afterwards
};

class Modal : public ::testing::TestWithParam<Case> {
protected:
    Modal() {
        registerProbe(h.registry);
        h.registry.add<BackWatcher>("BackWatcher");
        h.start().ads = &ads;
        Engine& e = h.engine();
        // The world: one collider under everything.
        GameObject& world = e.create("target");
        world.add<Sprite>().size = {20, 20};
        world.add<BoxCollider2D>().size = {20, 20};
        probe = &e.addScript<Probe>(world);
        watcher = &e.addScript<BackWatcher>(world);
        e.wake(world);

        GameObject& canvas = e.create("Canvas");
        canvas.add<Canvas>();
        behind = &button(canvas, "Behind", {-500, -300}, 1);
        corner = &button(canvas, "Corner", cornerCanvasPoint(), 5);
        lower = &panel(canvas, "Lower", true);
        lowerInside = &button(*lower, "LowerInside", {300, 0}, 3);
        dialog = &panel(canvas, "Dialog", true);
        inside = &button(*dialog, "Inside", {0, 0}, 2);
        GameObject& top = e.create("TopCanvas");
        top.add<Canvas>().order = 1;
        shade = &button(top, "Shade", {-500, 300}, 4);
    }

    GameObject& panel(GameObject& parent, const char* name, bool back) {
        GameObject& o = h.engine().create(name, &parent);
        auto& w = o.add<Widget>();
        w.size = {1620, 1080};
        w.modal = true;
        if (back) w.onBack.push_back({"target", "Probe", "Arg", 9});
        o.add<Image>().raycast = true;
        o.setActive(false);
        return o;
    }
    GameObject& button(GameObject& parent, const char* name, Vec2 at, int arg) {
        GameObject& o = h.engine().create(name, &parent);
        o.localPosition = {at.x, at.y, 0};
        o.add<Widget>().size = {160, 120};
        o.add<Image>();
        o.add<Button>().onClick.push_back({"target", "Probe", "Arg", arg});
        return o;
    }
    // The test advert's close button, in canvas units (origin at the centre, y up).
    Vec2 cornerCanvasPoint() {
        Vec2 s = h.engine().screenSize();
        float r = s.y * 0.07f;
        float k = 1080 / s.y;
        return {(s.x / 2 - r * 1.6f) * k, (s.y / 2 - r * 1.6f) * k};
    }
    void showAdvert() {
        auto id = ads.create(AdFormat::Interstitial, "test");
        ads.load(id, {});
        h.frames(40);
        ads.show(id);
        ASSERT_TRUE(ads.fullScreenShowing());
    }
    void tap(const GameObject& o) {
        Engine& e = h.engine();
        h.down(e.screenToWorld(e.widgetScreenRect(o)->center()));
        h.up();
    }
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (auto& c : probe->calls)
            if (c != "awake" && c != "start" && c != "update") out.push_back(c);
        return out;
    }

    Harness h;
    TestAdNetwork ads;
    Probe* probe = nullptr;
    BackWatcher* watcher = nullptr;
    GameObject *behind, *corner, *lower, *lowerInside, *dialog, *inside, *shade;
};

TEST_P(Modal, ReachesTheTopmostOnly) {
    const Case& c = GetParam();
    switch (c.up) {
        case Up::Nothing: break;
        case Up::Modal: dialog->setActive(true); break;
        case Up::ModalWithoutBack:
            dialog->get<Widget>()->onBack.clear();
            dialog->setActive(true);
            break;
        case Up::TwoModals:
            lower->setActive(true);
            dialog->setActive(true);
            break;
        case Up::AModalBelowAButtonCanvas: lower->setActive(true); break;
        case Up::Advert: showAdvert(); break;
    }
    h.frames(1);
    probe->calls.clear();
    switch (c.act) {
        case Act::PressBehind: tap(*behind); break;
        case Act::PressWorld:
            h.down({-5, 3});  // in the view, clear of every button
            h.up();
            break;
        case Act::PressInside: tap(*inside); break;
        case Act::PressLowerInside: tap(*lowerInside); break;
        case Act::PressCorner: tap(*corner); break;
        case Act::Back:
            h.back();
            break;
    }
    h.frames(2);
    if (c.act != Act::Back && c.up == Up::AModalBelowAButtonCanvas) tap(*shade);  // the repair layer's shade
    EXPECT_EQ(heard(), c.calls);
    EXPECT_EQ(watcher->backs, c.sceneBacks);
    EXPECT_EQ(ads.fullScreenShowing(), c.advertAfter);
}

using V = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Cases, Modal,
    ::testing::Values(
        Case{"NothingUpAButton", Up::Nothing, Act::PressBehind, V{"Arg 1"}, 0},
        Case{"NothingUpTheWorld", Up::Nothing, Act::PressWorld, V{"down", "up"}, 0},
        Case{"NothingUpTheBackKeyReachesTheScene", Up::Nothing, Act::Back, V{}, 1},
        Case{"ModalCoversAButtonBeneath", Up::Modal, Act::PressBehind, V{}, 0},
        Case{"ModalCoversTheWorld", Up::Modal, Act::PressWorld, V{}, 0},
        Case{"ModalsOwnButton", Up::Modal, Act::PressInside, V{"Arg 2"}, 0},
        Case{"BackClosesAModalThatSaysSo", Up::Modal, Act::Back, V{"Arg 9"}, 0},
        Case{"BackIgnoredByAModalWithoutAnswer", Up::ModalWithoutBack, Act::Back, V{}, 0},
        Case{"TheUpperOfTwoModalsTakesThePress", Up::TwoModals, Act::PressInside, V{"Arg 2"}, 0},
        Case{"TheLowerOfTwoModalsIsCovered", Up::TwoModals, Act::PressLowerInside, V{}, 0},
        Case{"AModalCoversAHigherCanvasToo", Up::AModalBelowAButtonCanvas, Act::PressLowerInside, V{"Arg 3"}, 0},
        Case{"AdvertCoversAButton", Up::Advert, Act::PressBehind, V{}, 0, true},
        Case{"AdvertCoversTheWorld", Up::Advert, Act::PressWorld, V{}, 0, true},
        Case{"ThePressThatClosesAnAdvertEndsWithIt", Up::Advert, Act::PressCorner, V{}, 0},
        Case{"BackClosesAnAdvertAndNothingElse", Up::Advert, Act::Back, V{}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An advert that comes up under a held finger ends that press at once, as a
// lift would but with no click: a held button does not fire once the advert
// shows, a dragged thing lets go (and so goes home) and hears no more.
TEST_F(Modal, AnAdvertUnderAHeldFingerEndsThePressWithNoClick) {
    struct Held {
        const char* what;
        bool onButton;
        std::vector<std::string> heard;
    };
    for (const Held& c : {Held{"a button", true, {}}, Held{"a dragged thing", false, {"down", "up"}}}) {
        Engine& e = h.engine();
        auto id = ads.create(AdFormat::Interstitial, c.what);
        ads.load(id, {});
        h.frames(40);
        probe->calls.clear();
        Vec2 at = c.onButton ? e.screenToWorld(e.widgetScreenRect(*behind)->center()) : Vec2{-5, 3};
        h.down(at);
        ads.show(id);
        ASSERT_TRUE(ads.fullScreenShowing());
        h.moveTo(at + Vec2{1, -1});
        h.up();
        EXPECT_EQ(heard(), c.heard) << c.what;
        ads.closeShowing();
        h.frames(2);
    }
}

// Under a full-screen advert game time stands still; it goes on once closed.
TEST_F(Modal, AnAdvertPausesGameTime) {
    h.frames(1);
    double before = h.engine().time();
    showAdvert();
    double showing = h.engine().time();
    h.frames(120);
    EXPECT_EQ(h.engine().time(), showing);
    EXPECT_EQ(h.engine().deltaTime(), 0);
    ads.closeShowing();
    h.frames(60);
    EXPECT_NEAR(h.engine().time() - showing, 1, 0.02f);
    EXPECT_GT(showing, before);
}

}  // namespace
}  // namespace spk::test
