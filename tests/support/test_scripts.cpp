#include "support/test_scripts.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace spk::test {
namespace {

// Logs its start, loads scenes and changes a label when its operations are called.
struct Greeter : Script {
    ObjectRef Label;
    void start() override { Log::info("hello"); }
    void update() override {
        if (engine().backKey()) {
            Log::info("back");
            engine().quit();
        }
    }
    void Load(int n) { engine().loadScene(n); }
    void Pressed(int n) {
        Label->get<Text>()->text = "pressed " + std::to_string(n);
        engine().settings().set("presses", engine().settings().get("presses") + 1);
    }
    void Pause() { engine().timeScale = 0; }
};

// Follows the pointer at its grab offset; reports the bin and the release.
struct Follower : Script {
    Vec3 offset;
    int turns = 0;
    void pointerDown() override { offset = object().position() - Vec3{engine().pointerWorld().x, engine().pointerWorld().y, 0}; }
    void pointerDrag() override {
        Vec2 w = engine().pointerWorld();
        object().setPosition({w.x + offset.x, w.y + offset.y, 0});
        if (object().position().x > 2.5f && object().position().y < -0.5f) Log::info("In Bin");
    }
    void pointerUp() override { Log::info("released"); }
};

// Fades by a quarter at every new touch.
struct Stain : Script {
    void triggerEnter(GameObject& other) override {
        Log::info("touch " + other.name());
        auto* s = object().get<Sprite>();
        s->color.a = std::max(0.0f, s->color.a - 0.25f);
    }
};

}  // namespace

void registerTestScripts(ScriptRegistry& r) {
    r.add<Greeter>("Greeter")
        .field("Label", &Greeter::Label)
        .op("Load", &Greeter::Load)
        .op("Pressed", &Greeter::Pressed)
        .op("Pause", &Greeter::Pause);
    r.add<Follower>("Follower").needsCollider2D();
    r.add<Stain>("Stain");
}

}  // namespace spk::test
