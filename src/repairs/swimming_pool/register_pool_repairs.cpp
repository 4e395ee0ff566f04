/*
 * Registers the script types of the pool's two repairs with the registry it is given.
 */
#include "platform/script_registry.h"
#include "repairs/swimming_pool/tiles_repair.h"
#include "repairs/swimming_pool/water_changing.h"

namespace spk {

void registerSwimmingPoolRepairs(ScriptRegistry& r) {
    registerWaterChange(r);
    registerTilesRepair(r);
}

}  // namespace spk
