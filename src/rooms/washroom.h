// The WashRoom's controller: the shared room steps (its crooked mirror among
// them), a colour pulse as its hint wiggle, the cracked wall
// that opens the wall repair, the level's end and a next-level button that
// leaves 1.2 s after its press.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class WashRoomController : public RoomController {
public:
    static constexpr RoomId kId = RoomId::WashRoom;
    static constexpr int kPlacements = 12;
    static constexpr float kNextDelay = 1.2f;  // game seconds from NextBtn to the background load
    WashRoomController() : RoomController(kId) {}

    Color ObjColorEffect{0.55f, 0.85f, 1, 1};  // the colour a misplaced object pulses to

    void ObjectsEffect();
    void NextBtn() override;
    Lookups looksUp() const override;

protected:
    void startRoom() override;
    void pressTargets(const std::vector<GameObject*>& hit, Vec2 p) override;

private:
    Routine leaveForSelection();
};

}  // namespace spk
