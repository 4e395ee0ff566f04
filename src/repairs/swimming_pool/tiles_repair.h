// The pool's tiles repair: the hammer breaks out the two cracked tiles, the
// grout gun fills their places, two new tiles are dragged in, and the game's
// end screen comes up. One drag script serves the three kinds of tool.
#pragma once

#include <array>

#include "interaction/drag_core.h"
#include "game/idle_hand.h"
#include "platform/script_registry.h"

namespace spk {

// On "MiniGame", the repair's root; it runs the three stages by delayed calls.
class TilesRepair : public GameScript {
  public:
    Lookups looksUp() const override;
    ObjectRef MiniGame;  // the repair's root, switched off at the end

    static inline int HamerCount = 1;  // the tile the hammer works on, 1 or 2
    static inline int GroutCount = 1;  // the place the grout gun fills, 1 or 2
    static inline int TilesCount = 0;  // the new tile on stage, 1 or 2

    void start() override;

    void HamerIn();
    void HamerOut();
    void GroutsTime();
    void GroutIn();
    void GroutOut();
    void tilesIn();
    void MiniGameEnd();
    void EndMini();
};

// Drags the hammer ("Hammer"), the grout gun ("Gun") or the new tile on stage
// ("NewTile"+TilesCount) to its tile place; within 0.6 of it the tool hops in
// by itself and the drag is over. Pressed through a 3D box collider, which
// stays on the tool when this script leaves it.
class HammerDrag : public GameScript, public StepSource {
  public:
    static constexpr float kReach = 0.6f;  // tool to tile place, world units

    DragCore core;
    Vec3 StartPosition;
    std::array<Vec2, 3> jumpposition;   // the hammer's hop onto tile 1 and 2 (local; [0] unused)
    std::array<Vec2, 3> Groutposition;  // the gun's hop onto place 1 and 2 (local; [0] unused)

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    std::optional<NextStep> nextStep() const override;  // onto its tile's place
    Lookups looksUp() const override;

  private:
    enum class Tool { Hammer, Gun, NewTile, None };
    Tool tool() const;
    void arrive(Tool t, int n);
};

void registerTilesRepair(ScriptRegistry& r);

}  // namespace spk
