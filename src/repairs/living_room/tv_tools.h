// The television repair's one drag behaviour, told apart by the object it
// sits on: the screwdriver carried onto the screw head, a new chip carried
// into its socket, the soldering gun carried to the current chip's soldering
// point, the back carried onto its outline. Each instance removes itself
// (with its object's collider) when its job is done.
#pragma once

#include <array>

#include "game/lookups.h"
#include "interaction/drag_core.h"
#include "repairs/screw_sequence.h"

namespace spk {

// Registered as "S4_ScrewDriverDrag".
class TvToolDrag : public GameScript, public StepSource {
public:
    DragCore core;
    Vec3 StartPosition;  // world, where a released tool goes back to
    Vec3 StartScale;     // local, recorded at start like every dragged tool's
    // The gun's target for each value of ChipCount (index 0 is never one).
    std::array<Vec3, 4> solderingGunPos{};

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    Lookups looksUp() const override;
    std::optional<NextStep> nextStep() const override;

private:
    enum class Tool { Other, Screwdriver, Chip, Gun, Back };
    Tool tool() const;
    int chipNumber() const;  // i for "Chip"+i, else 0
    void screwdriverArrives();
    void chipArrives(GameObject& socket);
    void gunArrives();
    void backArrives();
    std::string arrow() const;
};

// The television's screw head turning ("S4_DragRotation").
class TvScrewTurn : public ScrewTurn {
public:
    TvScrewTurn();
};

}  // namespace spk
