// The WashRoom's wall repair, as a fixed sequence: two damaged bricks tapped
// out, three pipes and two new bricks dragged onto their outlines, the cement
// laid with two trowel strokes, smoothed with the big trowel, two coats of
// paint, and the controller's next-level button. WallRepair brings each
// tool on stage and handles the taps; WallToolDrag does the dragging and
// calls back here to move the sequence on.
#pragma once

#include "game/idle_hand.h"
#include "platform/tween.h"

namespace spk {

class WallRepair : public GameScript, public StepSource {
public:
    int DamageCount = 0;  // damaged bricks knocked out, 0 to 2
    ObjectRef MiniGame;   // the repair's root, switched off at the end

    // Shared with WallToolDrag; set afresh whenever the repair starts.
    static inline int pipeCount = 0;       // the pipe on stage, 1 to 3
    static inline int BrickCount = 0;      // the new brick on stage, 1 to 2
    static inline bool TrowlDip = true;    // a tap on the trowel starts a dip
    static inline int trowelCount = 0;     // the trowel stroke, 1 to 2
    static inline int BigtrowelCount = 1;  // the patch the big trowel smooths, 1 to 2
    static inline int PaintCount = 1;      // the coat the brush paints, 1 to 2

    void start() override;
    void update() override;

    void PipesIN();
    void BricksIn();
    void CementIn();
    void TrowelDragAd();
    void WaitTrowel();
    void NextTrowel();
    void PaintIn();
    void MiniEnd();
    void MiniGameEnd();

    Lookups looksUp() const override;
    // A damaged brick to knock out, or the trowel to dip.
    std::optional<NextStep> nextStep() const override;
    // The sequencer of the running scene, on "MiniGame", looked up by `via`.
    static WallRepair& of(const GameScript& via);
    // A tool's turn: a fresh WallToolDrag (with a fitted collider if it has
    // none) and its wobble switched on.
    static void makeDraggable(Engine& engine, GameObject& tool);
    // Jumps a tool to a point of its parent's frame: 0.7 high, one hop.
    static void jumpLocal(Tweens& tweens, GameObject& tool, Vec2 local, TweenDef d);
};

}  // namespace spk
