// The television repair's sequencer on "MiniGame": the screws come out, the
// back falls away, the damaged chips are tapped out, three new chips come in
// to be socketed and soldered, the back returns and is screwed on, and the
// picture comes on. The dragging is S4_ScrewDriverDrag's, the turning
// S4_DragRotation's.
#pragma once

#include <vector>

#include "platform/script.h"

namespace spk {

class S4_MiniGame : public Script {
public:
    ObjectRef MiniGame;  // the repair's root, switched off at the end
    ObjectRef Screw;     // the screwdriver
    std::vector<Vec3> ScrewTopVPosition;  // world, screw 0 to 3
    std::vector<Vec3> BarPosition;        // world, screw 0 to 3
    std::vector<Vec3> ScrewsPosition;     // local in "TvBack", entries 1 to 4
    // The repair's own view while its root is on (world centre and half the
    // view's height); the room's view comes back at the end. 0: keep the view.
    Vec2 ViewPosition;
    float ViewSize = 0;
    int damageCount = 0;

    static inline bool ScrewTight = false;  // driving the screws in rather than out
    static inline int ScrewCount = 0;       // screws done in this phase
    static inline int ChipCount = 0;        // the new chip on stage, 1 to 3

    void awake() override;
    void update() override;

    void ScrewOpen();
    void ScrewClose();
    void CircuitChipIn();
    void TvBackReturn();
    void BtnLidIn();
    void MiniGameEnd();

private:
    // The repair starts: each time its root is switched on.
    void begin();
    void tapChips();
    // Hides the screw head, the turning hint and the bar; empties the bar.
    void screwDone();
    void nextScrew(int n);
    void placeScrewHead(int n);

    bool updated_ = false;     // an update has run
    uint64_t lastFrame_ = 0;   // the frame of the last update
    bool repairView_ = false;  // the camera shows the repair's view
    Vec2 roomPosition_;
    float roomSize_ = 0;
};

}  // namespace spk
