// The loading screen: fills its bar in ten seconds of game time, then picks
// the route (home, a room's replay, or the level selection's choice). A
// route whose files are still on their way holds the bar short of its end.
#pragma once

#include "game/lookups.h"

namespace spk {

class LoadingScreen : public GameScript {
public:
    ComponentRef<Image> bar;  // the bar's fill
    ObjectRef barDot;
    float barValue = 0.1f;  // fill per second of game time
    float dotValue = 0.38f; // dot speed, world units per second of game time
    static inline bool updateCheck = true;

    void start() override;
    void update() override;

private:
    bool destinationReady() const;
    void route();
};

}  // namespace spk
