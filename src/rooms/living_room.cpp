#include "rooms/living_room.h"

#include "rooms/room_registry.h"

namespace spk {

void registerLivingRoom(ScriptRegistry& r) { addRoom<S4_LivingRoom>(r, "S4_LivingRoom"); }

}  // namespace spk
