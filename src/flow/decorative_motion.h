// Endless decorative motion: the wobble, bobbing pointers, a scale pulse and
// clouds drifting across the menu sky. Each starts when its object starts and
// never stops itself; other scripts pause, resume or stop the wobble.
#pragma once

#include <vector>

#include "platform/script.h"

namespace spk {

// Swings between +5 and -5 degrees about z at 45 degrees a second.
class ButtonEffect1 : public Script {
public:
    void start() override;
};

// Bobs 0.2 units down and back.
class DownPointing : public Script {
public:
    void start() override;
};

class DownArrowEffect : public Script {
public:
    void start() override;
};

// Pulses the scale 0.15 up and back.
class ScaleEffect : public Script {
public:
    void start() override;
};

// Drifts right to x = 5.66 at 0.5 units a second and stays there.
class CloudMovement : public Script {
public:
    void start() override;
};

// Spawns copies of the cloud templates at the sky's left edge, one after
// another (entry 0 is never spawned).
class _0CloudsScript : public Script {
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
