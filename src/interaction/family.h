// What the interaction families share besides the drag core: the room
// controllers they are written for, and the lookups of game/lookups.h.
#pragma once

#include "game/lookups.h"

namespace spk {

class _2BedRoom;
class S3_WashRoom;
class S4_LivingRoom;
class S5_SwimmingPool;


}  // namespace spk
