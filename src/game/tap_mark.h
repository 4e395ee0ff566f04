// A gentle shimmer on a thing a child taps to put right (a crooked picture,
// the mirror, a cabinet door): it pulses while the thing still answers a
// press, and goes once the thing is done.
#pragma once

#include "game/lookups.h"

namespace spk {

class TapMark : public GameScript {
public:
    ObjectRef target;  // the thing to tap; done when its box collider is off

    void update() override;
};

}  // namespace spk
