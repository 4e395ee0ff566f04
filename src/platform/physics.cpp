// Gravity on bodies, then trigger-overlap begins: collected over every pair
// first, then delivered, so a handler that removes a collider cannot upset the walk.
#include <algorithm>

#include "platform/engine.h"

namespace spk {
namespace {

constexpr float kGravity = 9.81f;  // world units per second squared

// Index in the high half, gen in the low: index 2, gen 3 gives 0x0000000200000003. An object that
// takes over an index with a new gen therefore counts as a new contact.
uint64_t key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.gen; }

}  // namespace

void Engine::physics() {
    if (delta_ <= 0) return;  // paused: bodies and contacts wait
    struct Box {
        GameObject* o;
        Rect r;
        bool trigger;
    };
    std::vector<Box> boxes;
    forEachActive([&](GameObject& o) {
        if (auto* b = o.get<RigidBody2D>(); b && b->live()) {
            // Velocity first, then position with the new velocity: from rest, with gravityScale 1
            // and delta_ 0.1, the body gets -0.981 and moves down by 0.0981.
            b->velocity.y -= kGravity * b->gravityScale * delta_;
            o.setPosition(o.position() + Vec3{b->velocity.x * delta_, b->velocity.y * delta_, 0});
        }
        if (auto* c = o.get<BoxCollider2D>(); c && c->live()) boxes.push_back({&o, c->worldBounds(), c->trigger});
    });
    std::vector<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<ObjectId, ObjectId>> begins;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (!(boxes[i].trigger || boxes[j].trigger) || !boxes[i].r.overlaps(boxes[j].r)) continue;
            uint64_t a = key(boxes[i].o->id()), b = key(boxes[j].o->id());
            // Smaller key first, so a pair is the same contact whichever object the walk meets
            // first.
            std::pair<uint64_t, uint64_t> k{std::min(a, b), std::max(a, b)};
            now.push_back(k);
            if (!std::binary_search(contacts_.begin(), contacts_.end(), k))
                begins.push_back({boxes[i].o->id(), boxes[j].o->id()});
        }
    std::sort(now.begin(), now.end());
    // Stored sorted, as the next step's binary_search needs. Pairs that came apart are dropped, so
    // touching again begins anew.
    contacts_ = std::move(now);
    for (auto [a, b] : begins) {
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            GameObject* s = resolve(self);
            GameObject* o = resolve(other);
            if (!s || !o) continue;
            // Resolved again for each script, since the handler before it may have destroyed the
            // other object.
            for (auto* sc : s->scripts())
                if (sc->enabled && sc->awoken && resolve(other)) sc->triggerEnter(*o);
        }
    }
}

}  // namespace spk
