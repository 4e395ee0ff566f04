// The Living Room's controller: the shared room steps with a total of 39
// (four crooked picture frames among them), the television as the
// repair's entry (tested in every frame against the last pointer position,
// and counted as a task), a task bar that leaves to the left, the level's
// end called by the repair and a next-level step that asks for an advert.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class LivingRoomController : public RoomController {
public:
    static constexpr RoomId kId = RoomId::LivingRoom;
    LivingRoomController() : RoomController(kId) {}

    void update() override;

    // There is no hint wiggle here: it only counts.
    void ObjectsEffect();
    // This room's last button also asks for an advert.
    void NextBtn() override;
    Lookups looksUp() const override;

protected:
    void startRoom() override;

private:
    void television(Vec2 p);
};

}  // namespace spk
