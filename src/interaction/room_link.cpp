/*
 * Finds a family script's room controller by its house-list name.
 */
#include "interaction/room_link.h"

namespace spk {

RoomLink& FamilyScript::room() const {
    return scriptOn<RoomLink>(houseRoom(room_).controller);
}

}  // namespace spk
