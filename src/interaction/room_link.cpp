#include "interaction/room_link.h"

namespace spk {

RoomLink& FamilyScript::room() const {
    const char* controller = houseRoom(room_).controller;
    if (auto* link = named(controller).script<RoomLink>()) return *link;
    throw SceneError("scene " + engine().scene().name + ": \"" + controller + "\" holds no room controller");
}

}  // namespace spk
