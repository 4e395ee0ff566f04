// Placement dragging: a misplaced object dragged within 0.7 of its own
// outline snaps onto it (the outline's picture, order, scale and place) and
// counts a task; released anywhere else it glides back.
#pragma once

#include "game/idle_hand.h"
#include "interaction/drag_core.h"
#include "interaction/room_link.h"
#include "interaction/room_tables.h"

namespace spk {

// Registered once per room as "S2_PlacementsDrag" ... "S5_PlacementsDrag".
class PlacementDrag : public FamilyScript, public StepSource {
public:
    using FamilyScript::FamilyScript;
    DragCore core;
    Vec3 StartPosition;
    Vec3 StartScale;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    Lookups looksUp() const override;
    std::optional<NextStep> nextStep() const override;  // onto its outline

private:
    const PlacementRow& row() const { return rowOf(kPlacements, roomId()); }
    int number() const;  // i for "P"+i, 0 for any other object
    GameObject* shadow() const;
    bool rocksGlass() const;
    void stillGlass();
    void snap(GameObject& outline);
};

}  // namespace spk
