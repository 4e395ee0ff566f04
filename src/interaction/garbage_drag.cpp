/*
 * Carries one item of rubbish from the press to the bin or back to its place, and runs the room's
 * closing steps once the bin is full. A press halts the tweens of the items still on the floor,
 * each drag frame tests the bin's rectangle, and a release starts the glide home. The tag "Garbag"
 * marks an item still in play and the room's GarbagCount holds the progress; accept() changes
 * both. Tween callbacks can come after an item has lost its script, so they keep ids and look the
 * objects up again.
 */
#include "interaction/garbage_drag.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace spk {
namespace {

constexpr int kRestingOrder = 6;
constexpr int kAcceptedOrder = 7;

// The resting pulse: 0.15 up and back, endless.
void pulse(Engine& engine, GameObject& item, Vec3 startScale) {
    // The target for y is also taken from x, so an item is treated as evenly scaled: a resting
    // scale of 1 swings between 1 and 1.15.
    float s = startScale.x;
    engine.tweens().scale(item, {s + 0.15f, s + 0.15f, 0}, {.duration = 0.5f, .loops = -1, .loopType = LoopType::PingPong});
}

std::string item(int i) { return "G" + std::to_string(i); }

const GarbageRow& rowOf(RoomId id) { return rowOf(kGarbage, id); }
void showBinPointing(const GameScript& via, bool on) { via.showSprite("BinPointing", on); }

}  // namespace

Lookups GarbageDrag::looksUp() const {
    Lookups names = lookupsOf(roomId());
    declare(names, {"DragSound1", row().dropSound}, {Kind::Sound});
    declare(names, {"BinParticles"}, {Kind::Particles});
    names.push_back(houseRoom(roomId()).controller);
    declareButtonBand(names);
    return names;
}

Lookups GarbageDrag::lookupsOf(RoomId id) {
    Lookups names;
    declare(names, {"BinPointing"}, {Kind::Sprite});
    names.push_back("dustbin");
    for (int i = 1; i <= rowOf(kGarbage, id).items; ++i) declare(names, {item(i)}, {Kind::Sprite});
    return names;
}

std::optional<NextStep> GarbageDrag::nextStep() const {
    const GameObject& o = object();
    if (o.tag != "Garbag") return std::nullopt;
    // A rectangle from (1, 2) to (3, 4) gives the middle (2, 3), which the parent then turns into
    // a world point.
    Vec2 bin = (row().bin.min + row().bin.max) * 0.5f;  // in the item's parent's frame
    Vec2 to = o.parent() ? o.parent()->toWorld(bin) : bin;
    return NextStep::carry(o.position().xy(), to, Prompt::Bin);
}

template <class F>
void GarbageDrag::eachOnFloor(const GameScript& via, RoomId id, F&& fn) {
    for (int i = 1; i <= rowOf(id).items; ++i) {
        GameObject& g = via.named(item(i));
        // Leaves out items on their way into the bin: accept() changes the tag at once, while the
        // hop is still running.
        if (g.tag != "Garbag") continue;
        if (auto* s = g.script<GarbageDrag>()) fn(i, g, *s);
    }
}

void GarbageDrag::start() { StartPosition = object().position(); }

void GarbageDrag::pointerDown() {
    core.press(object(), engine().pointerWorld());
    play("DragSound1");
    showBinPointing(*this, true);
    eachOnFloor(*this, roomId(), [&](int, GameObject& g, GarbageDrag& other) {
        // An item still gliding home is put there at once rather than left
        // stranded, enlarged, midway.
        if (&other != this && other.returning_) other.finishReturnAtOnce();
        // This reaches the pressed item too and ends its pulse or its glide home. The enlarging
        // tween below has to start after the loop, or it would be killed along with the rest.
        engine().tweens().kill(g.id());
    });
    returning_ = false;
    GameObject& o = object();
    o.localScale = StartScale;
    partOf<Sprite>(o).order = row().heldOrder;
    float s = o.localScale.x + row().enlarge;
    engine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
    core.ActionDownEvent();
}

void GarbageDrag::pointerDrag() {
    core.drag(*this, engine().pointerWorld());
    Vec3 p = object().localPosition;
    const Rect& bin = row().bin;
    // The bounds are strict, so an item exactly on the edge is not in yet. The position tested is
    // the one core.drag() left, after any push out of the buttons' band.
    if (p.x > bin.min.x && p.x < bin.max.x && p.y > bin.min.y && p.y < bin.max.y) accept();
    core.ActionMoveEvent();
}

void GarbageDrag::accept() {
    GameObject& o = object();
    RoomLink& link = room();
    play(row().dropSound);
    burst("BinParticles");
    link.CheerSound();
    showBinPointing(*this, false);
    Log::info("In Bin");
    o.tag = "Untagged";
    partOf<Sprite>(o).order = kAcceptedOrder;
    if (row().resetScaleAtAccept) o.localScale = StartScale;
    auto& tw = engine().tweens();
    // The enlarging tween from the press may still be running and would work against the shrink
    // below.
    tw.kill(o.id());
    tw.rotateBy(o, 360, {.duration = row().spin, .ease = Ease::Linear});
    tw.scale(o, row().shrink, {.duration = row().shrinkDuration, .ease = Ease::Linear});
    // The script leaves the item at the end of this method, before the hop lands, so the callback
    // gets ids by value instead of this.
    ObjectId controller = link.object().id();
    RoomId id = roomId();
    tw.jump(o, {row().hop.x, row().hop.y, 0}, 0.7f, 1,
            {.duration = row().hopDuration, .ease = Ease::Linear, .onComplete = [&e = engine(), controller, id] {
                 if (GameObject* c = e.resolve(controller))
                     if (auto* r = c->script<RoomLink>()) hopDone(*r, id);
             }});
    ++link.counters.GarbagCount;
    // The count already includes this item: with 5 items, the fifth makes 5 == 5. hopDone() reads
    // the same flag the other way round, so a room tests for a full bin in one of the two places,
    // not both.
    if (!row().fullTestInHop && link.counters.GarbagCount == row().items) binFull(link, id);
    link.TaskIncrement();
    leaveWithCollider();
}

void GarbageDrag::pointerUp() {
    core.release(*this);
    // Stays set until the glide ends or a press cuts it short; meanwhile the item keeps its held
    // order and enlarged scale.
    returning_ = true;
    ObjectId id = object().id();
    engine().tweens().move(object(), StartPosition, {.duration = 0.2f, .ease = Ease::Linear, .onComplete = [&e = engine(), id] {
                               if (GameObject* g = e.resolve(id))
                                   if (auto* s = g->script<GarbageDrag>()) s->returned();
                           }});
    core.ActionUpEvent();
}

void GarbageDrag::finishReturnAtOnce() {
    object().setPosition(StartPosition);
    object().localScale = StartScale;
    partOf<Sprite>(object()).order = kRestingOrder;
    returning_ = false;
}

void GarbageDrag::returned() {
    returning_ = false;
    partOf<Sprite>(object()).order = kRestingOrder;
    showBinPointing(*this, false);
    // The press stopped the pulse of every item on the floor, perhaps in mid-swing, so each goes
    // back to its resting scale before a new pulse starts from there.
    eachOnFloor(*this, roomId(), [&](int i, GameObject& g, GarbageDrag& s) {
        if (row().logUp) Log::info("up " + std::to_string(i));
        g.localScale = s.StartScale;
        if (row().restartPulse) pulse(engine(), g, s.StartScale);
    });
}

void GarbageDrag::hopDone(RoomLink& room, RoomId id) {
    const GarbageRow& row = rowOf(id);
    if (row.hideBinPointingInHop) showBinPointing(room, false);
    eachOnFloor(room, id, [&](int i, GameObject& g, GarbageDrag& s) {
        Log::info("scale" + std::to_string(i));
        g.localScale = s.StartScale;
        if (row.restartPulse) pulse(room.engine(), g, s.StartScale);
    });
    if (row.fullTestInHop && room.counters.GarbagCount == row.items) binFull(room, id);
}

void GarbageDrag::binFull(RoomLink& room, RoomId id) {
    const GarbageRow& row = rowOf(id);
    Log::info("bin Full");
    GameObject& bin = room.named("dustbin");
    room.engine().tweens().moveLocalX(bin, room.engine().pastTheScreen(row.binExitX), {.duration = 0.7f, .delay = row.binExitDelay, .ease = Ease::InBack});
    if (row.itemsIntoBin) showBinPointing(room, false);
    for (int i = 1; i <= row.items; ++i) {
        GameObject& g = room.named(item(i));
        // Either the items become children of the bin and travel out with it, flattened to zero
        // height, or they stay where they are with their pictures switched off.
        if (row.itemsIntoBin) {
            g.setParent(&bin);
            g.localScale = {0.2f, 0, 0};
        } else {
            room.partOf<Sprite>(g).enabled = false;
        }
    }
}

}  // namespace spk
