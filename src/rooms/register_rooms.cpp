#include "game/register_game.h"
#include "rooms/room_controller.h"

namespace spk {
namespace {

template <class Room>
void addRoom(ScriptRegistry& r, const char* name) {
    r.add<Room>(name)
        .field("PasueDialog", &Room::PasueDialog)
        .op("PauseBtn", &Room::PauseBtn)
        .op("ResumeBtn", &Room::ResumeBtn)
        .op("HomeBtn", &Room::HomeBtn)
        .op("RePlaySceen", &Room::RePlaySceen)
        .op("SelectionBtn", &Room::SelectionBtn);
}

}  // namespace

void registerRoomScripts(ScriptRegistry& r) {
    addRoom<_2BedRoom>(r, "_2BedRoom");
    addRoom<S3_WashRoom>(r, "S3_WashRoom");
    addRoom<S4_LivingRoom>(r, "S4_LivingRoom");
    addRoom<S5_SwimmingPool>(r, "S5_SwimmingPool");
}

}  // namespace spk
