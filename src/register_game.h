// Registers every script class of the game with the engine's registry.
#pragma once

#include "platform/script_registry.h"

namespace spk {

void registerGameScripts(ScriptRegistry& registry);

}  // namespace spk
