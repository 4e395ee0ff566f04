// The frame: pointer dispatch, script lifecycle, time scale, loads.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {

// Removes itself on its second drag step, as a garbage item accepted by the bin does.
struct Quitter : Script {
    static inline std::vector<std::string> log;  // outlives the script
    int drags = 0;
    void pointerDown() override { log.push_back("down"); }
    void pointerDrag() override {
        log.push_back("drag");
        if (++drags == 2) object().remove(*this);
    }
    void pointerUp() override { log.push_back("up"); }
};

// Asks for a load in its frame step and writes a setting after asking.
struct Loader : Script {
    void update() override {
        if (engine().frameCount() != 3) return;
        engine().loadScene(1);
        engine().settings().set("written", 1);
    }
};

// Counts its frame steps where the count outlives the scene.
struct Counter : Script {
    static inline int updates = 0;
    void update() override { ++updates; }
};

// A timed sequence and a delayed call, to see them freeze.
struct Timers : Script {
    int steps = 0, ticks = 0, frames = 0;
    void start() override {
        startRoutine(sequence());
        invoke("Tick", 0.5f);
    }
    void update() override { ++frames; }
    Routine sequence() {
        for (;;) {
            co_await Wait{0.25f};
            ++steps;
        }
    }
    void Tick() { ++ticks; }
};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        registerProbe(h.registry);
        h.registry.add<Quitter>("Quitter");
        h.registry.add<Loader>("Loader");
        h.registry.add<Counter>("Counter");
        h.registry.add<Timers>("Timers").op("Tick", &Timers::Tick);
        h.start();
        h.engine().setCatalogue({{"one", "one.json"}, {"two", "two.json"}});
    }
    // A square box object at (x, y) with a collider and a script of class T.
    template <class T = Probe>
    T& box(const std::string& name, Vec2 at, int order, Vec2 size = {1, 1}) {
        GameObject& o = h.engine().create(name);
        o.localPosition = {at.x, at.y, 0};
        auto& s = o.add<Sprite>();
        s.order = order;
        s.size = size;
        o.add<BoxCollider2D>().size = size;
        auto& script = h.engine().addScript<T>(o);
        h.engine().wake(o);
        return script;
    }
    Harness h;
};

TEST_F(FrameTest, LifecycleWakeThenStartBeforeFirstStep) {
    auto& p = box("a", {0, 0}, 0);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake"}));
    h.frames(2);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake", "start", "update", "update"}));
}

TEST_F(FrameTest, PressReachesOnlyTheTopmostCollider) {
    auto& back = box("back", {0, 0}, 1);
    auto& front = box("front", {0.4f, 0}, 5);
    h.down({0.2f, 0});
    h.moveTo({1, 1});
    h.up();
    EXPECT_EQ(front.count("down"), 1u);
    EXPECT_EQ(front.count("drag"), 1u);
    EXPECT_EQ(front.count("up"), 1u);
    EXPECT_EQ(back.count("down") + back.count("drag") + back.count("up"), 0u);
}

TEST_F(FrameTest, BlockerInFrontStopsThePress) {
    auto& p = box("item", {0, 0}, 3);
    GameObject& blocker = h.engine().create("StopCollider");
    auto& c = blocker.add<BoxCollider2D>();
    c.size = {20, 20};
    c.order = 1000;
    h.down({0, 0});
    h.up();
    EXPECT_EQ(p.count("down"), 0u);
    blocker.setActive(false);
    h.down({0, 0});
    h.up();
    EXPECT_EQ(p.count("down"), 1u);
}

TEST_F(FrameTest, ReleaseWhereverThePointerIs) {
    auto& p = box("item", {0, 0}, 3);
    h.down({0, 0});
    h.moveTo({4, 3});
    h.up();
    EXPECT_EQ(p.count("up"), 1u);
}

TEST_F(FrameTest, ScriptRemovedInItsDragEndsTheDragWithoutRelease) {
    Quitter::log.clear();
    box<Quitter>("garbage", {0, 0}, 3);
    h.down({0, 0});
    h.moveTo({0.1f, 0});
    h.moveTo({0.2f, 0});  // the second drag removes the script
    h.moveTo({0.3f, 0});
    h.up();
    EXPECT_EQ(Quitter::log, (std::vector<std::string>{"down", "drag", "drag"}));
    EXPECT_EQ(h.engine().find("garbage")->script<Quitter>(), nullptr);
}

TEST_F(FrameTest, LoadRequestedMidFrameAppliesAfterTheFramesSteps) {
    // Scene files for the catalogue live in the test data folder.
    h.engine().loadScene(0);
    ASSERT_FALSE(h.engine().fatalError()) << *h.engine().fatalError();
    GameObject& host = h.engine().create("loader");
    h.engine().addScript<Loader>(host);
    h.engine().wake(host);
    box<Counter>("later", {0, 0}, 0);  // steps after the loader in the same frame
    h.frames(2);
    int before = Counter::updates;
    h.frames(1);  // frame 3: the load is asked for
    EXPECT_EQ(Counter::updates, before + 1);  // the old scene still ran its steps
    EXPECT_EQ(h.engine().scene().number, 1);
    EXPECT_EQ(h.engine().settings().get("written"), 1);
    EXPECT_EQ(h.engine().find("later"), nullptr);
}

TEST_F(FrameTest, TimeScaleZeroFreezesTweensTimersAndSequencesButNotFrameSteps) {
    GameObject& o = h.engine().create("t");
    auto& t = h.engine().addScript<Timers>(o);
    h.engine().wake(o);
    h.engine().tweens().moveX(o, 10, {.duration = 1, .ease = Ease::Linear});
    h.frames(6);  // 0.1 s
    float x = o.position().x;
    int steps = t.steps;
    h.engine().timeScale = 0;
    h.frames(120);
    EXPECT_EQ(o.position().x, x);
    EXPECT_EQ(t.steps, steps);
    EXPECT_EQ(t.ticks, 0);
    EXPECT_EQ(t.frames, 126);
    h.engine().timeScale = 1;
    h.frames(60);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_EQ(t.steps, 4);  // 1.1 s of game time in all
    EXPECT_FLOAT_EQ(o.position().x, 10);
}

TEST_F(FrameTest, SequenceAndDelayedCallEndWithTheirObject) {
    GameObject& o = h.engine().create("t");
    auto& t = h.engine().addScript<Timers>(o);
    h.engine().wake(o);
    h.frames(20);
    EXPECT_EQ(t.steps, 1);
    h.engine().destroy(o);
    h.frames(60);  // no step runs on the dead script (ASan would tell)
    EXPECT_EQ(h.engine().find("t"), nullptr);
}

TEST_F(FrameTest, ButtonClickCallsItsBindingWithTheArgument) {
    auto& p = box("target", {3, 3}, 0);
    GameObject& canvas = h.engine().create("Canvas");
    canvas.add<Canvas>();
    GameObject& btn = h.engine().create("Btn", &canvas);
    btn.add<Widget>().size = {200, 100};
    btn.add<Image>();
    btn.add<Button>().onClick.push_back({"target", "Probe", "Arg", 7});
    // The button sits over the world collider: the widget takes the press.
    btn.localPosition = {450, 450, 0};
    Vec2 at = h.engine().screenToWorld(h.engine().widgetScreenRect(btn)->center());
    h.down(at);
    h.up();
    EXPECT_EQ(p.count("Arg 7"), 1u);
    btn.get<Button>()->interactable = false;
    h.down(at);
    h.up();
    EXPECT_EQ(p.count("Arg 7"), 1u);
    EXPECT_EQ(p.count("down"), 0u);  // a button not interactable still covers what is behind
}

TEST_F(FrameTest, AddingAScriptThatNeedsAColliderFitsOneToTheSprite) {
    h.registry.add<Probe>("Needy").needsCollider2D();
    GameObject& o = h.engine().create("tool");
    o.add<Sprite>().size = {2, 0.5f};
    h.engine().addScript(o, *h.registry.find("Needy"));
    ASSERT_NE(o.get<BoxCollider2D>(), nullptr);
    EXPECT_EQ(o.get<BoxCollider2D>()->size, (Vec2{2, 0.5f}));
}

TEST_F(FrameTest, RotatedColliderBoundsAreTheBoxAroundIt) {
    GameObject& o = h.engine().create("r");
    o.localEuler.z = 45;
    o.localScale = {2, 2, 1};
    auto& c = o.add<BoxCollider2D>();
    c.size = {1, 1};
    Rect r = c.worldBounds();
    EXPECT_NEAR(r.max.x, std::sqrt(2.0f), 1e-4);
    EXPECT_NEAR(r.min.y, -std::sqrt(2.0f), 1e-4);
}

TEST_F(FrameTest, WorldAndLocalTransformsRoundTrip) {
    GameObject& parent = h.engine().create("p");
    parent.localPosition = {1, 2, 0};
    parent.localEuler.z = 90;
    parent.localScale = {2, 2, 1};
    GameObject& child = h.engine().create("c", &parent);
    child.localPosition = {1, 0, 0};
    EXPECT_NEAR(child.position().x, 1, 1e-5);
    EXPECT_NEAR(child.position().y, 4, 1e-5);
    child.setPosition({-3, 5, 0});
    EXPECT_NEAR(child.position().x, -3, 1e-5);
    EXPECT_NEAR(child.position().y, 5, 1e-5);
    child.setEuler({0, 0, 30});
    EXPECT_NEAR(child.localEuler.z, -60, 1e-5);
}

// Trigger overlaps: begin once, nothing while staying, again after leaving.
TEST_F(FrameTest, TriggerBeginsOncePerEntry) {
    auto& tool = box("tool", {-3, 0}, 0, {0.5f, 0.5f});
    box("stain", {0, 0}, 0);
    GameObject& t = tool.object();
    auto enters = [&] { return tool.count("enter stain"); };
    h.frames(1);
    EXPECT_EQ(enters(), 0u);
    t.localPosition = {0, 0, 0};
    h.frames(1);
    EXPECT_EQ(enters(), 1u);
    h.frames(10);
    t.localPosition = {0.2f, 0.1f, 0};
    h.frames(1);
    EXPECT_EQ(enters(), 1u);
    t.localPosition = {3, 0, 0};
    h.frames(1);
    t.localPosition = {0, 0, 0};
    h.frames(1);
    EXPECT_EQ(enters(), 2u);
}

TEST_F(FrameTest, SwitchedOffColliderTakesNoContact) {
    auto& tool = box("tool", {5, 0}, 0, {0.5f, 0.5f});
    auto& stain = box("stain", {0, 0}, 0);
    stain.object().get<BoxCollider2D>()->enabled = false;
    tool.object().localPosition = {0, 0, 0};
    h.frames(3);
    EXPECT_EQ(tool.count("enter stain"), 0u);
    stain.object().get<BoxCollider2D>()->enabled = true;
    h.frames(1);
    EXPECT_EQ(tool.count("enter stain"), 1u);
    EXPECT_EQ(stain.count("enter tool"), 1u);
}

}  // namespace
}  // namespace spk::test
