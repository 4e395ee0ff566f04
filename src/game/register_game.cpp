#include "game/register_game.h"

namespace spk {

void registerGameScripts(ScriptRegistry&) {}

}  // namespace spk
