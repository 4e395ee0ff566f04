// Registering a room controller: the fields and operations every room shares.
#pragma once

#include "platform/script_registry.h"
#include "rooms/room_controller.h"

namespace spk {

// Registers one controller class under the script name its scene uses and hands the builder back,
// so that the caller can chain what only that room has. Members are taken through Room, not the
// base class, so a room that declares its own PauseBtn or NextBtn gets that one bound.
template <class Room>
ClassBuilder<Room> addRoom(ScriptRegistry& r, const char* name) {
    auto b = r.add<Room>(name);
    // The strings have to match the scene files letter for letter, odd spellings included:
    // "PasueDialog" fills pauseDialog. NextSceenBtn alone may be absent, and the controller tests
    // it before use.
    b.field("Tasktext", &Room::Tasktext)
        .field("TaskBar", &Room::TaskBar)
        .field("Pointings", &Room::Pointings)
        .field("btnBlur", &Room::btnBlur)
        .field("PasueDialog", &Room::pauseDialog)
        .optionalRef("NextSceenBtn", &Room::nextSceneBtn)
        .field("MiniGame", &Room::MiniGame)
        .op("TaskIncrement", &Room::TaskIncrement)
        .op("CheerSound", &Room::CheerSound)
        .op("ShowPointing", &Room::ShowPointing)
        .op("StopPointing", &Room::StopPointing)
        .op("BtnEffects", &Room::BtnEffects)
        .op("PauseBtn", &Room::PauseBtn)
        .op("ResumeBtn", &Room::ResumeBtn)
        .op("HomeBtn", &Room::HomeBtn)
        .op("RePlaySceen", &Room::replayScene)
        .op("SelectionBtn", &Room::SelectionBtn)
        .op("NextBtn", &Room::NextBtn)
        // The end screen, which only the last room's scene holds.
        .field("rateUsLink", &Room::rateUsLink)
        .op("EndSceen", &Room::endScreen)
        .op("RePlay", &Room::RePlay)
        .op("RateUs", &Room::RateUs)
        .op("EndHomeBtn", &Room::EndHomeBtn)
        .op("EndSelectionBtn", &Room::EndSelectionBtn);
    return b;
}

}  // namespace spk
