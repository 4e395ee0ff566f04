// Garbage dragging: an item dragged into the bin's rectangle is accepted at
// once (it spins, shrinks and hops in, and counts a task); released anywhere
// else it glides back. When the last item is in, the bin leaves.
#pragma once

#include "interaction/drag_core.h"
#include "interaction/family.h"
#include "interaction/room_tables.h"

namespace spk {

template <class Room>
class GarbageDrag : public Script {
public:
    DragCore core;
    Vec3 StartPosition;
    Vec3 StartScale{1, 1, 1};  // the item's resting local scale, set in the scene

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

private:
    static const GarbageRow& row() { return kGarbage[static_cast<int>(Room::kId)]; }
    void accept();
    void returned();
    void finishReturnAtOnce();
    static void hopDone();
    static void binFull();
    // Every item still on the floor, with its number and script.
    template <class F>
    static void eachOnFloor(F&& fn);

    bool returning_ = false;
};

class S2_GarbageDrag : public GarbageDrag<_2BedRoom> {};
class S3_GarbageDrag : public GarbageDrag<S3_WashRoom> {};
class S4_GarbageDrag : public GarbageDrag<S4_LivingRoom> {};
class S5_GarbageDrag : public GarbageDrag<S5_SwimmingPool> {};

}  // namespace spk
