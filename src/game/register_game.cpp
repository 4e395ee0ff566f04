/*
 * Passes the one registry to the flow, ads, room and interaction registration functions in turn.
 */
#include "game/register_game.h"

namespace spk {

void registerGameScripts(ScriptRegistry& registry) {
    registerFlowScripts(registry);
    registerAdsScripts(registry);
    registerRoomScripts(registry);
    registerInteractionScripts(registry);
}

}  // namespace spk
