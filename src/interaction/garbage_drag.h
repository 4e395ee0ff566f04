// Garbage dragging: an item dragged into the bin's rectangle is accepted at
// once (it spins, shrinks and hops in, and counts a task); released anywhere
// else it glides back. When the last item is in, the bin leaves.
#pragma once

#include "game/idle_hand.h"
#include "interaction/drag_core.h"
#include "interaction/room_link.h"
#include "interaction/room_tables.h"

namespace spk {

// Registered once per room as "S2_GarbageDrag" ... "S5_GarbageDrag".
class GarbageDrag : public FamilyScript, public StepSource {
public:
    using FamilyScript::FamilyScript;
    DragCore core;
    Vec3 StartPosition;
    Vec3 StartScale{1, 1, 1};  // the item's resting local scale, set in the scene

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    Lookups looksUp() const override;
    // What the room's controller looks up for the items once their scripts
    // have left them (the hop's end, the full bin).
    static Lookups lookupsOf(RoomId id);
    std::optional<NextStep> nextStep() const override;  // into the bin

private:
    const GarbageRow& row() const { return rowOf(kGarbage, roomId()); }
    void accept();
    void returned();
    void finishReturnAtOnce();
    // The hop's end and the full bin are the room's steps: the item that
    // started them has left its script by then.
    static void hopDone(RoomLink& room, RoomId id);
    static void binFull(RoomLink& room, RoomId id);
    // Every item still on the floor, with its number and script.
    template <class F>
    static void eachOnFloor(const GameScript& via, RoomId id, F&& fn);

    bool returning_ = false;
};

}  // namespace spk
