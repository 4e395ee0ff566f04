// What a run leaves behind, to tell two runs apart: a line for every object
// of the running and persistent scenes (name, active in the hierarchy, world
// position and rotation, and a text widget's text, which shows the game's
// counters), the stored settings file as it is on disk, and the log the run
// wrote with the frame of each line (so events that happened at other frames
// tell apart runs that end alike).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace spk {

std::string endState(const Engine& engine);
// A 64-bit FNV-1a hash of `text`, in hexadecimal.
std::string digest(std::string_view text);

}  // namespace spk
