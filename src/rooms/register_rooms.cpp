#include "game/register_game.h"
#include "rooms/bedroom.h"

namespace spk {
namespace {

// The fields and operations every room controller shares.
template <class Room>
ClassBuilder<Room> addRoom(ScriptRegistry& r, const char* name) {
    auto b = r.add<Room>(name);
    b.field("Tasktext", &Room::Tasktext)
        .field("TaskBar", &Room::TaskBar)
        .field("Pointings", &Room::Pointings)
        .field("btnBlur", &Room::btnBlur)
        .field("PasueDialog", &Room::PasueDialog)
        .field("NextSceenBtn", &Room::NextSceenBtn)
        .field("MiniGame", &Room::MiniGame)
        .op("TaskIncrement", &Room::TaskIncrement)
        .op("CheerSound", &Room::CheerSound)
        .op("ShowPointing", &Room::ShowPointing)
        .op("StopPointing", &Room::StopPointing)
        .op("WaterCleaned", &Room::WaterCleaned)
        .op("WebCleaned", &Room::WebCleaned)
        .op("DirtCleaned", &Room::DirtCleaned)
        .op("DustCleaned", &Room::DustCleaned)
        .op("BtnEffects", &Room::BtnEffects)
        .op("PauseBtn", &Room::PauseBtn)
        .op("ResumeBtn", &Room::ResumeBtn)
        .op("HomeBtn", &Room::HomeBtn)
        .op("RePlaySceen", &Room::RePlaySceen)
        .op("SelectionBtn", &Room::SelectionBtn)
        .op("NextBtn", &Room::NextBtn);
    return b;
}

}  // namespace

void registerRoomScripts(ScriptRegistry& r) {
    addRoom<_2BedRoom>(r, "_2BedRoom")
        .field("Screw", &_2BedRoom::Screw)
        .field("ScrewTopVPosition", &_2BedRoom::ScrewTopVPosition)
        .field("BarPosition", &_2BedRoom::BarPosition)
        .field("ScrewsPosition", &_2BedRoom::ScrewsPosition)
        .field("Mini2", &_2BedRoom::Mini2)
        .field("LampSprite", &_2BedRoom::LampSprite)
        .op("ObjectsEffect", &_2BedRoom::ObjectsEffect)
        .op("ScrewOpen", &_2BedRoom::ScrewOpen)
        .op("ScrewClose", &_2BedRoom::ScrewClose)
        .op("BtnLidIn", &_2BedRoom::BtnLidIn)
        .op("BoxLidReturn", &_2BedRoom::BoxLidReturn)
        .op("MiniGameEnd", &_2BedRoom::MiniGameEnd)
        .op("LampBtn", &_2BedRoom::LampBtn)
        .op("BackBtn", &_2BedRoom::BackBtn);
    addRoom<S3_WashRoom>(r, "S3_WashRoom");
    addRoom<S4_LivingRoom>(r, "S4_LivingRoom");
    addRoom<S5_SwimmingPool>(r, "S5_SwimmingPool").op("WaterGarbagClean", &S5_SwimmingPool::WaterGarbagClean);
}

}  // namespace spk
