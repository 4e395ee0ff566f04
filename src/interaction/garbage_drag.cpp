#include "interaction/garbage_drag.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/rooms.h"

namespace spk {
namespace {

constexpr int kRestingOrder = 6;
constexpr int kAcceptedOrder = 7;

void showBinPointing(bool on) { named("BinPointing").get<Sprite>()->enabled = on; }

// The resting pulse: 0.15 up and back, endless.
void pulse(GameObject& item, Vec3 startScale) {
    float s = startScale.x;
    theEngine().tweens().scale(item, {s + 0.15f, s + 0.15f, 0},
                            {.duration = 0.5f, .loops = -1, .loopType = LoopType::PingPong});
}

}  // namespace

template <class Room>
template <class F>
void GarbageDrag<Room>::eachOnFloor(F&& fn) {
    for (int i = 1; i <= row().items; ++i) {
        GameObject& g = named("G" + std::to_string(i));
        if (g.tag != "Garbag") continue;
        if (auto* s = g.template script<GarbageDrag<Room>>()) fn(i, g, *s);
    }
}

template <class Room>
void GarbageDrag<Room>::start() {
    StartPosition = object().position();
}

template <class Room>
void GarbageDrag<Room>::pointerDown() {
    core.press(object());
    named("DragSound1").get<SoundSource>()->play();
    showBinPointing(true);
    eachOnFloor([&](int, GameObject& g, GarbageDrag& other) {
        // An item still gliding home is put there at once rather than left
        // stranded, enlarged, midway.
        if (&other != this && other.returning_) other.finishReturnAtOnce();
        theEngine().tweens().kill(g.id());
    });
    returning_ = false;
    GameObject& o = object();
    o.localScale = StartScale;
    o.get<Sprite>()->order = row().heldOrder;
    float s = o.localScale.x + row().enlarge;
    theEngine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
    core.ActionDownEvent();
}

template <class Room>
void GarbageDrag<Room>::pointerDrag() {
    core.drag(object());
    Vec3 p = object().localPosition;
    const Rect& bin = row().bin;
    if (p.x > bin.min.x && p.x < bin.max.x && p.y > bin.min.y && p.y < bin.max.y) accept();
    core.ActionMoveEvent();
}

template <class Room>
void GarbageDrag<Room>::accept() {
    GameObject& o = object();
    Room& room = RoomController::of<Room>();
    named(row().dropSound).get<SoundSource>()->play();
    GameObject& particles = named("BinParticles");
    particles.get<SoundSource>()->play();
    particles.get<ParticleEmitter>()->play();
    room.CheerSound();
    showBinPointing(false);
    Log::info("In Bin");
    o.tag = "Untagged";
    o.get<Sprite>()->order = kAcceptedOrder;
    if (row().resetScaleAtAccept) o.localScale = StartScale;
    auto& tw = theEngine().tweens();
    tw.kill(o.id());
    tw.rotateBy(o, 360, {.duration = row().spin, .ease = Ease::Linear});
    tw.scale(o, row().shrink, {.duration = row().shrinkDuration, .ease = Ease::Linear});
    tw.jump(o, {row().hop.x, row().hop.y, 0}, 0.7f, 1,
            {.duration = row().hopDuration, .ease = Ease::Linear, .onComplete = &GarbageDrag::hopDone});
    ++Room::GarbagCount;
    if (!row().fullTestInHop && Room::GarbagCount == row().items) binFull();
    room.TaskIncrement();
    if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
    o.remove(*this);
}

template <class Room>
void GarbageDrag<Room>::pointerUp() {
    core.release();
    returning_ = true;
    ObjectId id = object().id();
    theEngine().tweens().move(object(), StartPosition, {.duration = 0.2f, .ease = Ease::Linear, .onComplete = [id] {
                                                         if (GameObject* g = theEngine().resolve(id))
                                                             if (auto* s = g->template script<GarbageDrag<Room>>())
                                                                 s->returned();
                                                     }});
    core.ActionUpEvent();
}

template <class Room>
void GarbageDrag<Room>::finishReturnAtOnce() {
    object().setPosition(StartPosition);
    object().localScale = StartScale;
    object().template get<Sprite>()->order = kRestingOrder;
    returning_ = false;
}

template <class Room>
void GarbageDrag<Room>::returned() {
    returning_ = false;
    object().template get<Sprite>()->order = kRestingOrder;
    showBinPointing(false);
    eachOnFloor([](int i, GameObject& g, GarbageDrag& s) {
        if (row().logUp) Log::info("up " + std::to_string(i));
        g.localScale = s.StartScale;
        if (row().restartPulse) pulse(g, s.StartScale);
    });
}

template <class Room>
void GarbageDrag<Room>::hopDone() {
    if (row().hideBinPointingInHop) showBinPointing(false);
    eachOnFloor([](int i, GameObject& g, GarbageDrag& s) {
        Log::info("scale" + std::to_string(i));
        g.localScale = s.StartScale;
        if (row().restartPulse) pulse(g, s.StartScale);
    });
    if (row().fullTestInHop && Room::GarbagCount == row().items) binFull();
}

template <class Room>
void GarbageDrag<Room>::binFull() {
    Log::info("bin Full");
    GameObject& bin = named("dustbin");
    theEngine().tweens().moveLocalX(bin, row().binExitX, {.duration = 0.7f, .delay = row().binExitDelay, .ease = Ease::InBack});
    if (row().itemsIntoBin) showBinPointing(false);
    for (int i = 1; i <= row().items; ++i) {
        GameObject& g = named("G" + std::to_string(i));
        if (row().itemsIntoBin) {
            g.setParent(&bin);
            g.localScale = {0.2f, 0, 0};
        } else {
            g.get<Sprite>()->enabled = false;
        }
    }
}

template class GarbageDrag<_2BedRoom>;
template class GarbageDrag<S3_WashRoom>;
template class GarbageDrag<S4_LivingRoom>;
template class GarbageDrag<S5_SwimmingPool>;

}  // namespace spk
