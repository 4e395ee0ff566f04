// Endless decorative motion: the wobble, bobbing pointers, a scale pulse and
// clouds drifting across the menu sky. Each starts when its object starts and
// never stops itself; other scripts pause, resume or stop the wobble. Where
// a grown-up has chosen less motion none of it starts: the pointers still
// point, standing still.
#pragma once

#include <vector>

#include "game/lookups.h"

namespace spk {

// Swings between +5 and -5 degrees about z at 45 degrees a second.
class ButtonEffect1 : public GameScript {
public:
    void start() override;
};

// Bobs 0.2 units the way it points (down, unturned) and back.
class DownPointing : public GameScript {
public:
    void start() override;
};

class DownArrowEffect : public GameScript {
public:
    void start() override;
};

// Pulses the scale 0.15 up and back.
class ScaleEffect : public GameScript {
public:
    void start() override;
};

// Drifts right to x = 5.66 at 0.5 units a second and stays there.
class CloudMovement : public GameScript {
public:
    void start() override;
};

// Spawns copies of the cloud templates at the sky's left edge, one after
// another (entry 0 is never spawned).
class CloudSpawner : public GameScript {
public:
    std::vector<ObjectRef> Clouds;
    int CloudNo = 1;
    float CloudInTime = 1;
    float CloudWait = 1;

    void start() override;

private:
    Routine Clouds1In();
};

}  // namespace spk
