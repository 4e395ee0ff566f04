// Tweens: an animated change of one property of a scene object over game time.
//
// Two facilities share this machinery. `Facility::Motion` is used for most
// motions; `Facility::Group` tweens on one object can be paused, resumed and
// stopped together by other scripts (the wobble, the bobbing pointers).
// A tween created during a frame starts in the next frame; its start value is
// read when it starts (after its delay). A tween whose object died is dropped
// quietly. Time that overshoots a loop's end carries into the next loop, so
// loops end on exact values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/easing.h"
#include "platform/math.h"
#include "platform/object.h"

namespace spk {

enum class Facility { Motion, Group };
enum class LoopType { Restart, PingPong };

struct TweenDef {
    float duration = 0;  // seconds of game time
    float speed = 0;     // > 0: duration = distance / speed (units or degrees per second)
    float delay = 0;     // seconds of game time before the start value is read
    Ease ease = Ease::OutQuad;
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Facility facility = Facility::Motion;
    std::function<void()> onComplete;  // called once, after the last loop
};

enum class Prop {
    Position, LocalPosition,     // world / local, all three axes
    PositionX, PositionY, LocalX, LocalY,
    RotateTo,                    // to Euler angles, the shortest way about z
    RotateBy,                    // by an added angle about z
    LocalScale,
    SpriteColor, ImageColor,
    Jump,                        // to a world position along hops
    Shake,                       // world position, back to its start at the end
};

using TweenId = uint64_t;

class Tweens {
public:
    explicit Tweens(uint32_t seed = 1) : rng_(seed) {}

    TweenId move(GameObject& o, Vec3 to, TweenDef d) { return add(o, Prop::Position, {to.x, to.y, to.z, 0}, d); }
    TweenId moveLocal(GameObject& o, Vec3 to, TweenDef d) { return add(o, Prop::LocalPosition, {to.x, to.y, to.z, 0}, d); }
    TweenId moveX(GameObject& o, float x, TweenDef d) { return add(o, Prop::PositionX, {x, 0, 0, 0}, d); }
    TweenId moveY(GameObject& o, float y, TweenDef d) { return add(o, Prop::PositionY, {y, 0, 0, 0}, d); }
    TweenId moveLocalX(GameObject& o, float x, TweenDef d) { return add(o, Prop::LocalX, {x, 0, 0, 0}, d); }
    TweenId moveLocalY(GameObject& o, float y, TweenDef d) { return add(o, Prop::LocalY, {y, 0, 0, 0}, d); }
    TweenId rotateTo(GameObject& o, Vec3 euler, TweenDef d) { return add(o, Prop::RotateTo, {euler.x, euler.y, euler.z, 0}, d); }
    TweenId rotateBy(GameObject& o, float degrees, TweenDef d) { return add(o, Prop::RotateBy, {degrees, 0, 0, 0}, d); }
    TweenId scale(GameObject& o, Vec3 to, TweenDef d) { return add(o, Prop::LocalScale, {to.x, to.y, to.z, 0}, d); }
    TweenId color(GameObject& o, Color to, TweenDef d) { return add(o, Prop::SpriteColor, {to.r, to.g, to.b, to.a}, d); }
    TweenId imageColor(GameObject& o, Color to, TweenDef d) { return add(o, Prop::ImageColor, {to.r, to.g, to.b, to.a}, d); }
    // Moves to `to` while hopping `hops` times `height` world units high.
    TweenId jump(GameObject& o, Vec3 to, float height, int hops, TweenDef d);
    // Shakes the world position: `strength` world units, `vibrato` changes of
    // direction per second, `randomness` degrees of scatter, `fadeOut` dies down.
    TweenId shake(GameObject& o, float strength, float vibrato, float randomness, bool fadeOut, TweenDef d);

    // Every tween of the object (of one facility, or of both when omitted).
    void pause(ObjectId o, std::optional<Facility> f = std::nullopt);
    void resume(ObjectId o, std::optional<Facility> f = std::nullopt);
    void kill(ObjectId o, std::optional<Facility> f = std::nullopt);
    void restart(ObjectId o, std::optional<Facility> f = std::nullopt);
    void kill(TweenId id);
    bool running(ObjectId o) const;  // any live tween on the object
    size_t size() const { return tweens_.size() + pending_.size(); }

    // Advances every tween by dt seconds of game time, then calls completions
    // in the order the tweens were created. `resolve` finds live objects.
    void step(float dt, const std::function<GameObject*(ObjectId)>& resolve);
    void clear();

private:
    struct Tween {
        TweenId id;
        ObjectId target;
        Prop prop;
        float to[4];
        float from[4] = {0, 0, 0, 0};
        TweenDef def;
        double elapsed = 0;  // since creation, including the delay; a double, so a loop runs on for ever
        bool begun = false, paused = false, dead = false;
        float height = 0;    // jump
        int hops = 1;        // jump; shake: number of direction changes
        float strength = 0, randomness = 0;
        bool fadeOut = false;
        std::vector<Vec2> shakePoints;
    };
    TweenId add(GameObject& o, Prop p, std::array<float, 4> to, TweenDef d);
    void begin(Tween& t, GameObject& o);
    void apply(Tween& t, GameObject& o, float k, float phase);
    bool matches(const Tween& t, ObjectId o, std::optional<Facility> f) const {
        return t.target == o && (!f || t.def.facility == *f);
    }
    template <class F>
    void each(ObjectId o, std::optional<Facility> f, F fn) {
        for (auto* list : {&tweens_, &pending_})
            for (auto& t : *list)
                if (matches(t, o, f)) fn(t);
    }

    std::vector<Tween> tweens_, pending_;
    TweenId next_ = 1;
    std::mt19937 rng_;
};

}  // namespace spk
