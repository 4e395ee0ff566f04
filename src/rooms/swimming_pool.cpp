#include "rooms/swimming_pool.h"

#include "rooms/room_registry.h"

namespace spk {

void S5_SwimmingPool::WaterGarbagClean() { familyCleaned("WaterGarbageCleaned", 3); }

void registerSwimmingPool(ScriptRegistry& r) {
    addRoom<S5_SwimmingPool>(r, "S5_SwimmingPool").op("WaterGarbagClean", &S5_SwimmingPool::WaterGarbagClean);
}

}  // namespace spk
