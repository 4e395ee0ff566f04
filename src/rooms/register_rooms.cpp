#include "game/register_game.h"
#include "rooms/room_registry.h"

namespace spk {

void registerRoomScripts(ScriptRegistry& r) {
    registerBedroom(r);
    registerWashRoom(r);
    registerLivingRoom(r);
    registerSwimmingPool(r);
}

}  // namespace spk
