/*
 * Carries a misplaced object to the outline that shares its number, so P3 belongs to Shadow3. The
 * press shows the outline, each drag frame measures the distance to it, and either snap() or
 * pointerUp() ends the carry. Both endings hide the outline and still the glass if this object set
 * it rocking. A snap also raises the room's PlacementCount, which decides when the cabinet door is
 * switched on in rooms that ask for it.
 */
#include "interaction/placement_drag.h"

#include "game/decorative_motion.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace spk {
namespace {

constexpr float kSnapDistance = 0.7f;
constexpr int kRestingOrder = 5;

}  // namespace

Lookups PlacementDrag::looksUp() const {
    Lookups names{houseRoom(roomId()).controller};
    declare(names, {"DragSound1"}, {Kind::Sound});
    declare(names, {"PlacementParticles"}, {Kind::Particles});
    declareButtonBand(names);
    if (int i = number()) declare(names, {"Shadow" + std::to_string(i)}, {Kind::Sprite});
    if (row().glass) names.push_back("Glass");
    if (row().armCabinet) {
        declare(names, {"RackDoor1"}, {Kind::Collider2D});
        declare(names, {"DoorPointing"}, {Kind::Sprite});
    }
    return names;
}

std::optional<NextStep> PlacementDrag::nextStep() const {
    const GameObject* outline = shadow();
    if (!outline) return std::nullopt;
    return NextStep::carry(object().position().xy(), outline->position().xy(), Prompt::Place);
}

int PlacementDrag::number() const {
    for (int i = 1; i <= row().objects; ++i)
        if (object().name() == "P" + std::to_string(i)) return i;
    return 0;
}

GameObject* PlacementDrag::shadow() const {
    int i = number();
    // Callers test for nullptr: an object whose name is not P1 up to the row's count has no
    // outline, so it can be carried but never snaps.
    return i ? &named("Shadow" + std::to_string(i)) : nullptr;
}

bool PlacementDrag::rocksGlass() const {
    return row().glass && (number() == 11 || number() == 12);
}

void PlacementDrag::stillGlass() {
    GameObject& glass = named("Glass");
    // Pausing keeps the tween group for the next press to resume. The pause may come in mid-swing,
    // so the angle is set upright by hand.
    engine().tweens().pause(glass.id(), Facility::Group);
    glass.localEuler = {};
}

void PlacementDrag::start() {
    StartPosition = object().position();
    StartScale = object().localScale;
}

void PlacementDrag::pointerDown() {
    core.press(object(), engine().pointerWorld());
    GameObject& o = object();
    play("DragSound1");
    GameObject& particles = named("PlacementParticles");
    // As a child at the object's centre, the particles follow the carry, and the burst in snap()
    // goes off where the object is.
    particles.setParent(&o);
    particles.localPosition = {0, 0, 0};
    partOf<Sprite>(o).order = row().heldOrder;
    o.localScale = StartScale;
    float s = StartScale.x + row().enlarge;
    engine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
    if (GameObject* outline = shadow()) partOf<Sprite>(*outline).enabled = true;
    if (rocksGlass()) {
        GameObject& glass = named("Glass");
        if (auto* wobble = glass.script<ButtonEffect1>()) wobble->enabled = true;
        engine().tweens().resume(glass.id(), Facility::Group);
    }
    core.ActionDownEvent();
}

void PlacementDrag::pointerDrag() {
    core.drag(*this, engine().pointerWorld());
    GameObject* outline = shadow();
    // Only x and y count, and the limit itself still snaps. An object at (2.4, 1.3) with its
    // outline at (2, 1) is 0.5 away, so it snaps.
    if (outline && (object().position().xy() - outline->position().xy()).length() <= kSnapDistance) snap(*outline);
    core.ActionMoveEvent();
}

void PlacementDrag::snap(GameObject& outline) {
    GameObject& o = object();
    RoomLink& link = room();
    // The object loses its script at the end of the snap, so the glass cannot be left for
    // pointerUp() to still.
    if (rocksGlass()) stillGlass();
    auto effects = [&] {
        burst("PlacementParticles");
        link.CheerSound();
    };
    if (row().effectsFirst) effects();
    Sprite& sprite = partOf<Sprite>(o);
    const Sprite& place = partOf<Sprite>(outline);
    sprite.picture = place.picture;
    sprite.size = place.size;
    sprite.order = place.order;
    int i = number();
    float turn = (i == row().turnedA || i == row().turnedB) ? 89.0f : 0.0f;
    auto& tw = engine().tweens();
    tw.rotateTo(o, {0, 0, turn}, {.duration = 0.5f, .ease = Ease::Linear});
    // The size settles 0.2 s after the turn and the hop have ended.
    tw.scale(o, outline.localScale, {.duration = 0.7f, .ease = Ease::Linear});
    tw.jump(o, outline.position(), 0.7f, 1, {.duration = 0.5f, .ease = Ease::Linear});
    partOf<Sprite>(outline).enabled = false;
    if (!row().effectsFirst) effects();
    // The increment comes before the comparison, so the last object placed is the one that
    // matches.
    if (++link.counters.PlacementCount == row().objects) {
        Log::info("Objects End");
        if (row().armCabinet) {
            part<BoxCollider2D>("RackDoor1").enabled = true;
            showSprite("DoorPointing", true);
        }
    }
    link.TaskIncrement();
    leaveWithCollider();
    link.placed(o);  // after the removal, so the room's hints count it as placed
}

void PlacementDrag::pointerUp() {
    core.release(*this);
    GameObject& o = object();
    // Size and order go back before the glide rather than at its end, so the move needs no
    // completion callback.
    o.localScale = StartScale;
    partOf<Sprite>(o).order = kRestingOrder;
    engine().tweens().move(o, StartPosition, {.duration = 0.2f, .ease = Ease::Linear});
    if (GameObject* outline = shadow()) partOf<Sprite>(*outline).enabled = false;
    if (rocksGlass()) stillGlass();
    core.ActionUpEvent();
}

}  // namespace spk
