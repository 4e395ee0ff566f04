// The level timer: an optional countdown in minutes and seconds. When it
// runs out the room freezes behind the time-over dialog; it stops once the
// room is done, so a child waiting at the next-room button is never timed out.
#pragma once

#include "game/lookups.h"

namespace spk {

class Celebration;

class TimerScript : public GameScript {
public:
    float TotalTime = 600;  // seconds of game time left
    float minutes = 0, seconds = 0;
    bool IsTimeOver = false;
    ObjectRef TimeOverDialog;

    void start() override;
    void update() override;
    Lookups looksUp() const override {
        return {{"PauseBtn", {Kind::Button}}, {"popSound", {Kind::Sound}}, "Celebration",
                Lookup::optional("StopCollider", {Kind::Collider2D})};
    }

private:
    void refresh();
    void timeOver();

    const Celebration* celebration_ = nullptr;  // the room's, which says when it is done
};

}  // namespace spk
