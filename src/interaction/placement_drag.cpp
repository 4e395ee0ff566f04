#include "interaction/placement_drag.h"

#include "flow/decorative_motion.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/rooms.h"

namespace spk {
namespace {

constexpr float kSnapDistance = 0.7f;
constexpr int kRestingOrder = 5;


}  // namespace

template <class Room>
int PlacementsDrag<Room>::number() const {
    for (int i = 1; i <= row().objects; ++i)
        if (object().name() == "P" + std::to_string(i)) return i;
    return 0;
}

template <class Room>
GameObject* PlacementsDrag<Room>::shadow() const {
    int i = number();
    return i ? theEngine().find("Shadow" + std::to_string(i)) : nullptr;
}

template <class Room>
bool PlacementsDrag<Room>::rocksGlass() const {
    return row().glass && (number() == 11 || number() == 12);
}

template <class Room>
void PlacementsDrag<Room>::stillGlass() {
    GameObject& glass = named("Glass");
    theEngine().tweens().pause(glass.id(), Facility::Group);
    glass.localEuler = {};
}

template <class Room>
void PlacementsDrag<Room>::start() {
    StartPosition = object().position();
    StartScale = object().localScale;
}

template <class Room>
void PlacementsDrag<Room>::pointerDown() {
    core.press(object());
    GameObject& o = object();
    named("DragSound1").get<SoundSource>()->play();
    GameObject& particles = named("PlacementParticles");
    particles.setParent(&o);
    particles.localPosition = {0, 0, 0};
    o.get<Sprite>()->order = row().heldOrder;
    o.localScale = StartScale;
    float s = StartScale.x + row().enlarge;
    theEngine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
    if (GameObject* outline = shadow()) outline->get<Sprite>()->enabled = true;
    if (rocksGlass()) {
        GameObject& glass = named("Glass");
        glass.script<ButtonEffect1>()->enabled = true;
        theEngine().tweens().resume(glass.id(), Facility::Group);
    }
    core.ActionDownEvent();
}

template <class Room>
void PlacementsDrag<Room>::pointerDrag() {
    core.drag(object());
    GameObject* outline = shadow();
    if (outline && (object().position().xy() - outline->position().xy()).length() <= kSnapDistance) snap(*outline);
    core.ActionMoveEvent();
}

template <class Room>
void PlacementsDrag<Room>::snap(GameObject& outline) {
    GameObject& o = object();
    Room& room = RoomController::of<Room>();
    if (rocksGlass()) stillGlass();
    auto effects = [&] {
        GameObject& particles = named("PlacementParticles");
        particles.get<SoundSource>()->play();
        particles.get<ParticleEmitter>()->play();
        room.CheerSound();
    };
    if (row().effectsFirst) effects();
    Sprite& sprite = *o.get<Sprite>();
    const Sprite& place = *outline.get<Sprite>();
    sprite.picture = place.picture;
    sprite.size = place.size;
    sprite.order = place.order;
    int i = number();
    float turn = (i == row().turnedA || i == row().turnedB) ? 89.0f : 0.0f;
    auto& tw = theEngine().tweens();
    tw.rotateTo(o, {0, 0, turn}, {.duration = 0.5f, .ease = Ease::Linear});
    tw.scale(o, outline.localScale, {.duration = 0.7f, .ease = Ease::Linear});
    tw.jump(o, outline.position(), 0.7f, 1, {.duration = 0.5f, .ease = Ease::Linear});
    outline.get<Sprite>()->enabled = false;
    if (!row().effectsFirst) effects();
    if (++Room::PlacementCount == row().objects) {
        Log::info("Objects End");
        if (row().armCabinet) {
            named("RackDoor1").get<BoxCollider2D>()->enabled = true;
            named("DoorPointing").get<Sprite>()->enabled = true;
        }
    }
    room.TaskIncrement();
    if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
    o.remove(*this);
}

template <class Room>
void PlacementsDrag<Room>::pointerUp() {
    core.release();
    GameObject& o = object();
    o.localScale = StartScale;
    o.get<Sprite>()->order = kRestingOrder;
    theEngine().tweens().move(o, StartPosition, {.duration = 0.2f, .ease = Ease::Linear});
    if (GameObject* outline = shadow()) outline->get<Sprite>()->enabled = false;
    if (rocksGlass()) stillGlass();
    core.ActionUpEvent();
}

template class PlacementsDrag<_2BedRoom>;
template class PlacementsDrag<S3_WashRoom>;
template class PlacementsDrag<S4_LivingRoom>;
template class PlacementsDrag<S5_SwimmingPool>;

}  // namespace spk
