// The pool's water change, the last two of its 35 tasks: the move button is
// held to drive the pump vehicle to the pool, the pipe button drains the old
// water, the button is held again to drive back (a task), and a water pump
// comes in, refills the pool and leaves (the last task).
#pragma once

#include "game/idle_hand.h"
#include "platform/script_registry.h"

namespace spk {

class WaterChange : public GameScript, public StepSource {
  public:
    static constexpr float kAtPool = -2.92f;  // the vehicle's local x beside the pool
    static constexpr float kAway = -9.03f;    // and out of view on the left
    static constexpr float kDriveSpeed = 2;   // world units per second of game time

    ObjectRef Movebtn;  // the move button "MoveBtn": its press drives, its release halts
    ObjectRef Moveobj;  // the pump vehicle, carrying "tyre"1 to 3
    int MoveCount = 1;  // 1 while driving to the pool, 2 while driving back
    Picture leftArrow;  // the move button's arrow for the way back

    void start() override;
    // The move button to hold, or the pipe button to tap.
    std::optional<NextStep> nextStep() const override;
    Lookups looksUp() const override {
        Lookups n{"fan", "next ", "tyre1", "tyre2", "tyre3", "Swimming Pool"};
        declare(n, {"PipeBtn"}, {Kind::Button});
        declare(n, {"PipePointing", "pipe", "Caustic1", "Caustic2"}, {Kind::Sprite});
        declare(n, {"water"}, {Kind::Animator});
        declare(n, {"WaterPump", "DropSound3", "TaskSound", "youDidIt"}, {Kind::Sound});
        declare(n, {"Particle1"}, {Kind::Particles, Kind::Sound});
        return n;
    }

    void RightMove();
    void RightStop();
    void PipeBtn();
    void MoveBack();
    void WaterPumpIN();
    void WaterPumpOut();

  private:
    // Drives on to `target`, continuing a halted drive rather than starting
    // a second one.
    void drive(float target);
    void shake();
    void spinTyres(float towards);
    void stopTyres();
    void pipeButton(bool usable);

    bool driving_ = false;  // a drive tween is under way, perhaps halted
    float restY_ = 0;       // the vehicle's local y: only x is driven
};

void registerWaterChange(ScriptRegistry& r);

}  // namespace spk
