// The Bedroom's controller: the shared room steps (its two crooked frames
// among them) plus its press targets, the cabinet door and the lamp, and the
// rocking hint wiggle. The lamp opens the repair (repairs/bedroom), whose steps the
// Bedroom's scene calls on this same object.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class BedroomController : public RoomController {
public:
    static constexpr RoomId kId = RoomId::Bedroom;
    static constexpr int kPlacements = 12;
    BedroomController() : RoomController(kId) {}

    void ObjectsEffect();
    void placed(GameObject& o) override;
    Lookups looksUp() const override;

protected:
    void startRoom() override;
    void pressTargets(const std::vector<GameObject*>& hit, Vec2 p) override;
    std::vector<std::string> tapTargets() const override;
    // The lamp was pressed: its repair's panel opens.
    virtual void openRepair() {}

private:
    void wiggleNext();
    TweenId wiggle_ = 0;  // the running hint wiggle and the object it rocks
    ObjectId wiggled_;
};

}  // namespace spk
