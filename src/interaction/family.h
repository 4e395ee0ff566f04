// What the interaction families share besides the drag core: the room
// controllers they are written for, and the lookup of scene objects by name
// at the moment of use.
#pragma once

#include <string>

#include "platform/engine.h"

namespace spk {

class _2BedRoom;
class S3_WashRoom;
class S4_LivingRoom;
class S5_SwimmingPool;

inline Engine& theEngine() { return Engine::current(); }
// The scene object of that name; the families' objects are required content.
inline GameObject& named(const std::string& name) { return *theEngine().find(name); }

}  // namespace spk
