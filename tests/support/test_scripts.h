// Small scripts that the engine's own test scenes use.
#pragma once

#include "platform/script_registry.h"

namespace spk::test {

void registerTestScripts(ScriptRegistry& r);

}  // namespace spk::test
