// The television repair's sequencer on "MiniGame": the screws come out, the
// back falls away, the damaged chips are tapped out, three new chips come in
// to be socketed and soldered, the back returns and is screwed on, and the
// picture comes on. The dragging is TvToolDrag's, the turning TvScrewTurn's.
#pragma once

#include <vector>

#include "repairs/screw_sequence.h"

namespace spk {

// Registered as "S4_MiniGame".
class TvRepair : public GameScript, public ScrewSequence, public StepSource {
public:
    ObjectRef MiniGame;  // the repair's root, switched off at the end
    // The repair's own view while its root is on (world centre and half the
    // view's height); the room's view comes back at the end. 0: keep the view.
    Vec2 ViewPosition;
    float ViewSize = 0;
    int damageCount = 0;

    int ChipCount = 0;  // the new chip on stage, 1 to 3

    void awake() override;
    void update() override;

    Lookups looksUp() const override;
    std::optional<NextStep> nextStep() const override;  // a damaged chip to tap out
    void CircuitChipIn();
    void TvBackReturn();
    void BtnLidIn();
    void MiniGameEnd();

protected:
    GameScript& sequencer() override { return *this; }
    const ScrewRow& screwRow() const override;
    void makeDraggable(GameObject& tool) override;
    void opened() override;

private:
    // The repair starts: each time its root is switched on.
    void begin();
    void tapChips();

    bool updated_ = false;     // an update has run
    uint64_t lastFrame_ = 0;   // the frame of the last update
    bool repairView_ = false;  // the camera shows the repair's view
    Vec2 roomPosition_;
    float roomSize_ = 0;
};

}  // namespace spk
