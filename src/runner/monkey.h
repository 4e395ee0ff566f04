// The monkey: taps, drags, presses back and pauses at random (seeded) for a
// stretch of game time in one scene, then checks that the game can still get
// back to the main menu. Crashes and sanitizer reports are what it looks for.
#pragma once

#include <cstdint>

#include "platform/engine.h"

namespace spk {

// Returns the exit status: 0 when the run ended in the main menu.
int runMonkey(Engine& engine, int scene, double seconds, uint32_t seed);

}  // namespace spk
