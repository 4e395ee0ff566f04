#include "rooms/living_room.h"
#include "rooms/register_rooms.h"
#include "rooms/swimming_pool.h"
#include "rooms/washroom.h"

namespace spk {

// The Bedroom's controller is registered with its lamp repair (repairs/bedroom).
void registerRoomScripts(ScriptRegistry& r) {
    addRoom<WashRoomController>(r, "S3_WashRoom")
        .field("ObjColorEffect", &WashRoomController::ObjColorEffect)
        .op("ObjectsEffect", &WashRoomController::ObjectsEffect)
        .op("EndBtnIn", &WashRoomController::EndBtnIn);
    addRoom<LivingRoomController>(r, "S4_LivingRoom")
        .op("ObjectsEffect", &LivingRoomController::ObjectsEffect)
        .op("EndBtnIn", &LivingRoomController::EndBtnIn);
    // addRoom binds "PauseBtn" and "ResumeBtn" to the pool's own.
    addRoom<SwimmingPoolController>(r, "S5_SwimmingPool")
        .field("MoveBtn", &SwimmingPoolController::MoveBtn)
        .op("WaterGarbagClean", &SwimmingPoolController::floatingCleaned);
}

}  // namespace spk
