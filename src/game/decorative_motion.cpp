#include "game/decorative_motion.h"

#include "game/house.h"
#include "platform/engine.h"

namespace spk {
namespace {

bool still(const Script& s) { return reducedMotion(s.engine().settings()); }

// The bobbing of both pointer scripts: 0.2 the way the picture points (down,
// unless it is turned) and back, out-sine. A hand turned to point sideways
// goes toward its thing, not along its edge.
void bob(const Script& s, float duration) {
    if (still(s)) return;
    GameObject& o = s.object();
    Vec3 p = o.position();
    Vec2 to = p.xy() + rotate({0, -0.2f}, o.euler().z);
    s.engine().tweens().move(o, {to.x, to.y, 0},
                                    {.duration = duration, .ease = Ease::OutSine, .loops = -1,
                                     .loopType = LoopType::PingPong, .facility = Facility::Group});
}

}  // namespace

void ButtonEffect1::start() {
    // The animation would fight the wobble.
    if (auto* a = object().get<Animator>()) a->enabled = false;
    if (still(*this)) return;
    object().localEuler.z += 5;
    engine().tweens().rotateTo(object(), {0, 0, -5},
                               {.speed = 45, .ease = Ease::Linear, .loops = -1, .loopType = LoopType::PingPong,
                                .facility = Facility::Group});
}

void DownPointing::start() { bob(*this, 0.55f); }

void DownArrowEffect::start() { bob(*this, 0.5f); }

void ScaleEffect::start() {
    if (still(*this)) return;
    float s = object().localScale.x;
    engine().tweens().scale(object(), {s + 0.15f, s + 0.15f, 0},
                            {.duration = 0.5f, .loops = -1, .loopType = LoopType::PingPong});
}

void CloudMovement::start() {
    if (still(*this)) return;
    engine().tweens().moveLocalX(object(), engine().pastTheScreen(5.66f), {.speed = 0.5f, .ease = Ease::Linear});
}

void CloudSpawner::start() {
    CloudNo = 1;
    if (Clouds.size() < 2 || still(*this)) return;  // entry 0 is never spawned: nothing to spawn
    startRoutine(Clouds1In());
}

Routine CloudSpawner::Clouds1In() {
    for (;;) {
        co_await Wait{CloudInTime};
        if (GameObject* cloud = Clouds[CloudNo].get())
            engine().instantiate(*cloud, {engine().pastTheScreen(-5.66f), engine().randomRange(3.77f, 4.35f), 0}, object().euler());
        co_await Wait{CloudWait};
        if (++CloudNo == static_cast<int>(Clouds.size())) CloudNo = 1;
    }
}

}  // namespace spk
