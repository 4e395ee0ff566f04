// Registers every script class of the game with the engine's registry, one
// function per folder.
#pragma once

#include "platform/script_registry.h"

namespace spk {

void registerFlowScripts(ScriptRegistry& registry);
void registerAdsScripts(ScriptRegistry& registry);
void registerRoomScripts(ScriptRegistry& registry);
void registerInteractionScripts(ScriptRegistry& registry);

void registerGameScripts(ScriptRegistry& registry);

}  // namespace spk
