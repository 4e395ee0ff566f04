/*
 * Fills one script registry by handing it to the registration function of each script group in
 * turn.
 */
#include "register_game.h"

namespace spk {

// Each folder registers its own scripts; declared here, the one place that
// sees every folder.
void registerSharedScripts(ScriptRegistry& registry);
void registerAdsScripts(ScriptRegistry& registry);
void registerInteractionScripts(ScriptRegistry& registry);
void registerRoomScripts(ScriptRegistry& registry);
// Defined at the end of repairs/bedroom/lamp_repair.cpp; the signatures must agree, or the program
// does not link.
void registerBedroomRepair(ScriptRegistry& registry);
void registerWashRoomRepair(ScriptRegistry& registry);
void registerLivingRoomRepair(ScriptRegistry& registry);
void registerSwimmingPoolRepairs(ScriptRegistry& registry);
void registerFlowScripts(ScriptRegistry& registry);

// A new group needs a declaration above and a call here: the declaration alone registers nothing.
void registerGameScripts(ScriptRegistry& registry) {
    registerSharedScripts(registry);
    registerAdsScripts(registry);
    registerInteractionScripts(registry);
    registerRoomScripts(registry);
    registerBedroomRepair(registry);
    registerWashRoomRepair(registry);
    registerLivingRoomRepair(registry);
    registerSwimmingPoolRepairs(registry);
    registerFlowScripts(registry);
}

}  // namespace spk
