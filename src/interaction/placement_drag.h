// Placement dragging: a misplaced object dragged within 0.7 of its own
// outline snaps onto it (the outline's picture, order, scale and place) and
// counts a task; released anywhere else it glides back.
#pragma once

#include "interaction/drag_core.h"
#include "interaction/family.h"
#include "interaction/room_tables.h"

namespace spk {

template <class Room>
class PlacementsDrag : public Script {
public:
    DragCore core;
    Vec3 StartPosition;
    Vec3 StartScale;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

private:
    static const PlacementRow& row() { return kPlacements[static_cast<int>(Room::kId)]; }
    int number() const;  // i for "P"+i, 0 for any other object
    GameObject* shadow() const;
    bool rocksGlass() const;
    void stillGlass();
    void snap(GameObject& outline);
};

class S2_PlacementsDrag : public PlacementsDrag<_2BedRoom> {};
class S3_PlacementsDrag : public PlacementsDrag<S3_WashRoom> {};
class S4_PlacementsDrag : public PlacementsDrag<S4_LivingRoom> {};
class S5_PlacementsDrag : public PlacementsDrag<S5_SwimmingPool> {};

}  // namespace spk
