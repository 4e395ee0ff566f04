#include "rooms/washroom.h"

#include "rooms/room_registry.h"

namespace spk {

void registerWashRoom(ScriptRegistry& r) { addRoom<S3_WashRoom>(r, "S3_WashRoom"); }

}  // namespace spk
