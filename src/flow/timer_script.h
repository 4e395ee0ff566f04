// The level timer: an optional countdown in minutes and seconds. When it
// runs out the room freezes behind the time-over dialog.
#pragma once

#include "platform/script.h"

namespace spk {

class TimerScript : public Script {
public:
    float TotalTime = 600;  // seconds of game time left
    float minutes = 0, seconds = 0;
    bool IsTimeOver = false;
    ObjectRef TimeOverDialog;

    void start() override;
    void update() override;

    // Timed play is the player's choice (stored as "TimedPlay"); the room
    // switches its timer on only then.
    static bool chosen(Engine& engine);

private:
    void refresh();
    void timeOver();
};

}  // namespace spk
