/*
 * Animates properties of scene objects over game time. add builds a tween into pending_, and step
 * moves it to tweens_ once its walk is over, so the list being walked does not grow. For a tween
 * that is neither dead nor paused, step resolves the target, adds dt, calls begin once the delay
 * has passed, and has apply write the value for the current progress. Killing and finishing just
 * set a flag; step erases flagged tweens after the walk. Both lists stay in rising id order, which
 * gives completions their order.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

namespace spk {
namespace {

// from and to are float[4], so one Tween can hold a vector, a colour or a single number.
// Single-axis tweens use slot 0, for y as well as x.
Vec3 v3(const float* f) { return {f[0], f[1], f[2]}; }
Color col(const float* f) { return {f[0], f[1], f[2], f[3]}; }
void put(float* f, Vec3 v) { f[0] = v.x, f[1] = v.y, f[2] = v.z; }
void put(float* f, Color c) { f[0] = c.r, f[1] = c.g, f[2] = c.b, f[3] = c.a; }

}  // namespace

TweenId Tweens::add(GameObject& o, Prop p, std::array<float, 4> to, TweenDef d) {
    Tween t{.id = next_++, .target = o.id(), .prop = p, .to = {to[0], to[1], to[2], to[3]}, .def = std::move(d)};
    if (t.def.loops == 0) t.def.loops = 1;
    pending_.push_back(std::move(t));
    return pending_.back().id;
}

TweenId Tweens::jump(GameObject& o, Vec3 to, float height, int hops, TweenDef d) {
    // add leaves the new tween last in pending_; the lines below rely on that to fill in the extra
    // fields.
    TweenId id = add(o, Prop::Jump, {to.x, to.y, to.z, 0}, std::move(d));
    pending_.back().height = height;
    pending_.back().hops = std::max(1, hops);
    return id;
}

TweenId Tweens::shake(GameObject& o, float strength, float vibrato, float randomness, bool fadeOut,
                      TweenDef d) {
    TweenId id = add(o, Prop::Shake, {0, 0, 0, 0}, std::move(d));
    Tween& t = pending_.back();
    t.strength = strength;
    t.randomness = randomness;
    t.fadeOut = fadeOut;
    // One point per change of direction: vibrato 10 over 0.5 s gives 5. At least 2, so that one
    // scattered point comes before the last one at home.
    t.hops = std::max(2, static_cast<int>(std::lround(vibrato * t.def.duration)));
    return id;
}

// Runs on the first step after the delay, so the start value includes what other tweens did
// meanwhile. restart leaves begun set: a replay keeps the same from values and shake points.
void Tweens::begin(Tween& t, GameObject& o) {
    t.begun = true;
    float distance = 0;
    switch (t.prop) {
        case Prop::Position:
        case Prop::Jump:
            put(t.from, o.position());
            distance = (v3(t.to) - v3(t.from)).length();
            break;
        case Prop::Shake: {
            put(t.from, o.position());
            // Points to pass through, alternating sides, the last one home.
            std::uniform_real_distribution<float> scatter(-t.randomness, t.randomness);
            float angle = std::uniform_real_distribution<float>(0, 360)(rng_);
            t.shakePoints.clear();
            for (int i = 0; i < t.hops - 1; ++i) {
                // Half a turn plus scatter lands across from the last point: 30 degrees with a
                // scatter of 15 leads to 225.
                angle += 180 + scatter(rng_);
                t.shakePoints.push_back(rotate({t.strength, 0}, angle));
            }
            t.shakePoints.push_back({0, 0});
            break;
        }
        case Prop::LocalPosition:
            put(t.from, o.localPosition);
            distance = (v3(t.to) - v3(t.from)).length();
            break;
        case Prop::PositionX: t.from[0] = o.position().x; distance = std::abs(t.to[0] - t.from[0]); break;
        case Prop::PositionY: t.from[0] = o.position().y; distance = std::abs(t.to[0] - t.from[0]); break;
        case Prop::LocalX: t.from[0] = o.localPosition.x; distance = std::abs(t.to[0] - t.from[0]); break;
        case Prop::LocalY: t.from[0] = o.localPosition.y; distance = std::abs(t.to[0] - t.from[0]); break;
        case Prop::RotateTo: {
            Vec3 e = o.euler();
            put(t.from, e);
            // The shortest way round on every axis.
            for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + wrapAngle(t.to[i] - t.from[i]);
            distance = std::abs(t.to[2] - t.from[2]);
            break;
        }
        case Prop::RotateBy: {
            // Saved first, because the second put overwrites to[0] with the x angle.
            float by = t.to[0];
            put(t.from, o.euler());
            put(t.to, o.euler() + Vec3{0, 0, by});
            distance = std::abs(by);
            break;
        }
        case Prop::LocalScale:
            put(t.from, o.localScale);
            distance = (v3(t.to) - v3(t.from)).length();
            break;
        case Prop::SpriteColor:
        case Prop::ImageColor: {
            Color c;
            if (t.prop == Prop::SpriteColor) {
                if (auto* s = o.get<Sprite>()) c = s->color;
            } else if (auto* i = o.get<Image>()) {
                c = i->color;
            }
            put(t.from, c);
            // The channel that changes most counts: changes of 0.2 and 0.8 at speed 2 take 0.4 s.
            for (int i = 0; i < 4; ++i) distance = std::max(distance, std::abs(t.to[i] - t.from[i]));
            break;
        }
    }
    // A speed replaces the given duration: 6 units at speed 3 take 2 s. step must therefore read
    // the duration after begin.
    if (t.def.speed > 0) t.def.duration = distance / t.def.speed;
}

// k is the eased progress and phase the plain one, which Shake uses alone.
void Tweens::apply(Tween& t, GameObject& o, float k, float phase) {
    switch (t.prop) {
        case Prop::Position: o.setPosition(lerp(v3(t.from), v3(t.to), k)); break;
        case Prop::LocalPosition: o.localPosition = lerp(v3(t.from), v3(t.to), k); break;
        case Prop::PositionX: {
            // Read afresh at each step, so that another tween can move the other axes at the same
            // time.
            Vec3 p = o.position();
            p.x = lerp(t.from[0], t.to[0], k);
            o.setPosition(p);
            break;
        }
        case Prop::PositionY: {
            Vec3 p = o.position();
            p.y = lerp(t.from[0], t.to[0], k);
            o.setPosition(p);
            break;
        }
        case Prop::LocalX: o.localPosition.x = lerp(t.from[0], t.to[0], k); break;
        case Prop::LocalY: o.localPosition.y = lerp(t.from[0], t.to[0], k); break;
        case Prop::RotateTo:
        case Prop::RotateBy: o.setEuler(lerp(v3(t.from), v3(t.to), k)); break;
        case Prop::LocalScale: o.localScale = lerp(v3(t.from), v3(t.to), k); break;
        case Prop::SpriteColor:
            if (auto* s = o.get<Sprite>()) s->color = lerp(col(t.from), col(t.to), k);
            break;
        case Prop::ImageColor:
            if (auto* i = o.get<Image>()) i->color = lerp(col(t.from), col(t.to), k);
            break;
        case Prop::Jump: {
            Vec3 p = lerp(v3(t.from), v3(t.to), k);
            // hop runs from 0 to 1 within each hop, and the parabola below peaks at its middle.
            // With 2 hops, k = 0.25 gives hop 0.5 and the full height, k = 0.5 touches the line
            // again.
            float hop = k * t.hops - std::floor(k * t.hops);
            if (k < 1) p.y += t.height * 4 * hop * (1 - hop);
            o.setPosition(p);
            break;
        }
        case Prop::Shake: {
            // Straight lines between the scatter points, dying down with fadeOut.
            float u = phase * static_cast<float>(t.shakePoints.size());
            // With 4 points, phase 0.625 gives u = 2.5: half-way from point 1 to point 2. At phase
            // 1 the cap on i keeps the index valid and lands on the last point, home.
            int i = std::min(static_cast<int>(u), static_cast<int>(t.shakePoints.size()) - 1);
            Vec2 a = i == 0 ? Vec2{} : t.shakePoints[i - 1];
            Vec2 off = a + (t.shakePoints[i] - a) * std::min(1.0f, u - i);
            if (t.fadeOut) off = off * (1 - phase);
            o.setPosition(v3(t.from) + Vec3{off.x, off.y, 0});
            break;
        }
    }
}

void Tweens::step(float dt, const std::function<GameObject*(ObjectId)>& resolve) {
    std::vector<TweenId> finished;
    for (auto& t : tweens_) {
        if (t.dead || t.paused) continue;
        GameObject* o = resolve(t.target);
        if (!o) {
            // Not added to finished, so onComplete is not called for a lost object.
            t.dead = true;
            continue;
        }
        t.elapsed += dt;
        double e = t.elapsed - t.def.delay;
        if (e < 0) continue;
        if (!t.begun) begin(t, *o);
        double d = t.def.duration;
        long loop = d > 0 ? static_cast<long>(std::floor(e / d)) : t.def.loops;
        if (t.def.loops >= 0 && loop >= t.def.loops) {
            // An even number of PingPong loops ends back at the start value.
            bool atEnd = t.def.loopType == LoopType::Restart || t.def.loops % 2 == 1;
            apply(t, *o, atEnd ? 1.0f : 0.0f, atEnd ? 1.0f : 0.0f);
            t.dead = true;
            finished.push_back(t.id);
            continue;
        }
        // With d = 0.5 and e = 0.7, loop is 1 and local 0.4; PingPong then runs backward, at phase
        // 0.6.
        auto local = static_cast<float>((e - static_cast<double>(loop) * d) / d);
        bool forward = t.def.loopType == LoopType::Restart || loop % 2 == 0;
        float phase = forward ? local : 1 - local;
        apply(t, *o, ease(t.def.ease, phase), phase);
    }
    // Completions run after every tween has stepped, in creation order; a
    // callback may create tweens (they join next frame) or kill others.
    std::vector<std::function<void()>> callbacks;
    // Moved out before the erase destroys them. A callback that kills another tween finished in
    // this step no longer stops that one's callback.
    for (auto& t : tweens_)
        if (t.dead && t.def.onComplete &&
            std::find(finished.begin(), finished.end(), t.id) != finished.end())
            callbacks.push_back(std::move(t.def.onComplete));
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (auto& cb : callbacks) cb();
    std::erase_if(pending_, [](const Tween& t) { return t.dead; });
    for (auto& t : pending_) tweens_.push_back(std::move(t));
    pending_.clear();
}

void Tweens::pause(ObjectId o, std::optional<Facility> f) {
    each(o, f, [](Tween& t) { t.paused = true; });
}
void Tweens::resume(ObjectId o, std::optional<Facility> f) {
    each(o, f, [](Tween& t) { t.paused = false; });
}
void Tweens::kill(ObjectId o, std::optional<Facility> f) {
    each(o, f, [](Tween& t) { t.dead = true; });
}
void Tweens::restart(ObjectId o, std::optional<Facility> f) {
    // The delay is waited out again; a dead tween stays dead.
    each(o, f, [](Tween& t) {
        t.elapsed = 0;
        t.paused = false;
    });
}
void Tweens::kill(TweenId id) {
    // Marked, not erased, so a completion callback or a caller between frames can kill a tween in
    // either list.
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (t.id == id) t.dead = true;
}
bool Tweens::running(ObjectId o) const {
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (t.target == o && !t.dead) return true;
    return false;
}
// Drops the tweens without running their completions; next_ goes on counting, so old ids are not
// reused.
void Tweens::clear() {
    tweens_.clear();
    pending_.clear();
}

}  // namespace spk
