/*
 * Keeps the one GameManager in a function-local static that all callers share.
 */
#include "game/game_manager.h"

namespace spk {

GameManager& GameManager::Instance() {
    static GameManager state;
    return state;
}

}  // namespace spk
