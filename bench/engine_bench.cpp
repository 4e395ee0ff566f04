// The cost of one headless frame and of building its draw list, on a scene
// busier than any room of the game: 500 objects a few levels deep, 300
// endless tweens, 60 trigger boxes (some overlapping, some moving through
// each other) and a handful of scripts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace spk {
namespace {

constexpr int kObjects = 500;
constexpr int kTweens = 300;
constexpr int kColliders = 60;
constexpr int kScripts = 12;
constexpr float kDt = 1.0f / 60;

// A frame step that does a little work, so the call is not optimised away.
struct Ticker : Script {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
    void triggerEnter(GameObject&) override { benchmark::DoNotOptimize(++ticks); }
};

// Follows the pointer while held, as the game's draggable tools do.
struct Dragger : Script {
    int drags = 0;
    void pointerDrag() override {
        ++drags;
        Vec2 p = engine().pointerWorld();
        object().setPosition({p.x, p.y, 0});
    }
};

const char* const kPictures[] = {
    "art/menu/cloud1.svg",       "art/menu/cloud2.svg",          "art/menu/house.svg",
    "art/menu/play_button.svg",  "art/common/particle_star.svg", "art/common/hint_hand.svg",
    "art/common/home_button.svg", "art/menu/sound_on.svg",
};

// The scene and the engine it lives in. Objects are laid out on a grid in the
// camera's view (10.8 x 7.2 world units around the origin).
struct Scene500 {
    ScriptRegistry registry;
    NullAudio audio;
    std::unique_ptr<Engine> engine;
    GameObject* dragged = nullptr;
    int objects = 0, colliders = 0, scripts = 0;

    Scene500() {
        Log::setSink([](const Log::Line&) {});
        registry.add<Ticker>("Ticker");
        registry.add<Dragger>("Dragger");
        EngineConfig config;
        config.assets = SPARKLE_ASSETS;
        engine = std::make_unique<Engine>(config, registry, audio);
        Engine& e = *engine;

        // 50 groups of 10: a root, two children, seven leaves below them, one
        // of them a level deeper still (depth 4).
        std::vector<GameObject*> all;
        for (int g = 0; g < kObjects / 10; ++g) {
            GameObject& root = e.create("group" + std::to_string(g));
            root.localPosition = {-5 + (g % 10) * 1.1f, -3 + (g / 10) * 1.4f, 0};
            all.push_back(&root);
            for (int c = 0; c < 2; ++c) {
                GameObject& child = e.create("child", &root);
                child.localPosition = {c ? 0.3f : -0.3f, 0.1f, 0};
                child.localScale = {0.8f, 0.8f, 1};
                all.push_back(&child);
                GameObject* last = nullptr;
                for (int k = 0; k < (c == 0 ? 4 : 3); ++k) {
                    GameObject& leaf = e.create("leaf", k == 3 ? last : &child);
                    leaf.localPosition = {0.1f * (k - 1), -0.15f * k, 0};
                    all.push_back(&leaf);
                    last = &leaf;
                }
            }
        }
        objects = static_cast<int>(all.size());
        for (size_t i = 0; i < all.size(); ++i) {
            auto& s = all[i]->add<Sprite>();
            s.picture.path = kPictures[i % std::size(kPictures)];
            s.size = {0.4f + 0.1f * (i % 5), 0.3f + 0.1f * (i % 4)};
            s.order = static_cast<int>(i % 7);
            if (i % 9 == 0) s.color = {1, 0.8f, 0.8f, 0.7f};
        }

        // Trigger boxes on the group roots and their first children; a third
        // of them move and so keep beginning new overlaps.
        for (int i = 0; i < kColliders; ++i) {
            GameObject* o = all[(i % 50) * 10 + (i / 50)];
            auto& c = o->add<BoxCollider2D>();
            c.size = {1.3f, 1.0f};  // wider than the grid step: neighbours overlap
            c.trigger = i % 3 != 0;
            ++colliders;
        }
        for (int i = 0; i < kScripts; ++i) e.addScript<Ticker>(*all[i * 40 + 1]);
        scripts = kScripts;
        // The dragged object: a group root with a collider above its neighbours.
        dragged = all[27 * 10];
        dragged->get<BoxCollider2D>()->order = 100;
        e.addScript<Dragger>(*dragged);
        ++scripts;

        // Endless ping-pong tweens, so none ever finishes.
        for (int i = 0; i < kTweens; ++i) {
            GameObject& o = *all[(i * 7) % all.size()];
            TweenDef d;
            d.duration = 0.7f + 0.05f * (i % 13);
            d.loops = -1;
            d.loopType = LoopType::PingPong;
            d.ease = i % 2 ? Ease::OutQuad : Ease::Linear;
            Vec3 p = o.localPosition;
            switch (i % 3) {
                case 0: e.tweens().moveLocal(o, p + Vec3{0.6f, 0.3f, 0}, d); break;
                case 1: e.tweens().rotateBy(o, 45, d); break;
                default: e.tweens().scale(o, {1.2f, 0.9f, 1}, d); break;
            }
        }
        for (auto* r : e.scene().roots()) e.wake(*r);
        // Let the tweens start and the first contacts settle.
        for (int i = 0; i < 10; ++i) e.frame(kDt, {});
    }

    FrameInput pointerOn(GameObject& o) const {
        FrameInput in;
        in.pointer.screen = engine->worldToScreen(o.position().xy());
        in.pointer.held = true;
        return in;
    }
};

void counters(benchmark::State& state, const Scene500& s) {
    state.counters["objects"] = s.objects;
    state.counters["tweens"] = static_cast<double>(s.engine->tweens().size());
    state.counters["colliders"] = s.colliders;
    state.counters["scripts"] = s.scripts;
}

void BM_EngineFrame(benchmark::State& state) {
    Scene500 s;
    FrameInput idle;
    for (auto _ : state) s.engine->frame(kDt, idle);
    counters(state, s);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The pointer pressed on a collider, then held there: every frame dispatches
// a drag step (which moves the object to the pointer).
void BM_EngineFrameDrag(benchmark::State& state) {
    Scene500 s;
    FrameInput in = s.pointerOn(*s.dragged);
    in.pointer.wentDown = true;
    s.engine->frame(kDt, in);
    in.pointer.wentDown = false;
    auto* dragger = s.dragged->script<Dragger>();
    int before = dragger->drags;
    for (auto _ : state) s.engine->frame(kDt, in);
    counters(state, s);
    // 1 when every frame really dispatched a drag step.
    state.counters["drags_per_frame"] =
        static_cast<double>(dragger->drags - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrameDrag)->Unit(benchmark::kMicrosecond);

// A tap (down and up in one frame) on a collider every frame: the hit test
// over every canvas and collider, twice.
void BM_EngineFrameTap(benchmark::State& state) {
    Scene500 s;
    FrameInput in = s.pointerOn(*s.dragged);
    in.pointer.wentDown = true;
    in.pointer.wentUp = true;
    in.pointer.held = false;
    for (auto _ : state) s.engine->frame(kDt, in);
    counters(state, s);
}
BENCHMARK(BM_EngineFrameTap)->Unit(benchmark::kMicrosecond);

void BM_EngineDrawList(benchmark::State& state) {
    Scene500 s;
    size_t items = 0;
    for (auto _ : state) {
        DrawList dl = s.engine->drawList();
        items = dl.items.size();
        benchmark::DoNotOptimize(dl.items.data());
    }
    counters(state, s);
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_EngineDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spk
