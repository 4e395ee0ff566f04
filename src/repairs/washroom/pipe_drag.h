// The one drag behaviour of the wall repair, attached at run time to each
// tool when its turn comes. It tells the tool by its name against the
// sequence's counters: a pipe or new brick snaps onto its outline within
// 0.5; the trowel carried into its zone hops to its stroke; the big trowel
// and the brush, rubbed inside their zones, fade a cement patch or a coat of
// paint in on every second frame in which they moved. When its tool's job is
// done it removes itself with the tool's collider.
#pragma once

#include "game/idle_hand.h"
#include "interaction/drag_core.h"

namespace spk {

class WallToolDrag : public GameScript, public StepSource {
public:
    DragCore core;
    Vec3 StartPosition;
    Vec3 StartScale;
    int b = 0;  // 0: moved away from MachinePos in this drag step; 1: still there
    Vec3 MachinePos;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

    Lookups looksUp() const override { return names(); }
    // What the tools look up: the repair gives them this script in play, so
    // it declares these for them.
    static Lookups names();
    std::optional<NextStep> nextStep() const override;

private:
    enum class Tool { None, Pipe, Brick, Trowel, BigTrowel, Brush };
    Tool tool() const;
    bool moved();  // updates the moved flag; true on the frames it reads 0
    void placePipe(int n);
    void placeBrick(int n);
    void stroke(int n);
    void smooth(int n);
    void paint(int n);
    void glideBack(bool resumeWobble);
};

}  // namespace spk
