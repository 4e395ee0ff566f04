// The monkey: taps, drags, presses back and pauses at random (seeded) for a
// stretch of game time in one scene, then checks that the game can still get
// back to the main menu. Crashes and sanitizer reports are what it looks for.
#pragma once

#include <cstdint>
#include <random>

#include "platform/engine.h"

namespace spk {

// Returns the exit status: 0 when the run ended in the main menu.
int runMonkey(Engine& engine, int scene, double seconds, uint32_t seed);

// The random play itself, in whatever scene is loaded, for `seconds` of game
// time or until the game stops; a quit opens the main menu again. Returns the
// number of those restarts.
int playRandomly(Engine& engine, double seconds, std::mt19937& rng);

}  // namespace spk
