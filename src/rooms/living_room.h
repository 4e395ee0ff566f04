// The Living Room's controller. Its own steps arrive with the room; until then it has the
// steps every room shares.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class S4_LivingRoom : public RoomController, public RoomCounters<S4_LivingRoom> {
public:
    static constexpr RoomId kId = RoomId::LivingRoom;
    static constexpr const RoomRow& kRow = kLivingRoom;
    static inline bool CheckLivingroomSceneAd = false;
    static inline int CheckLivingroomScene = 0;

protected:
    const RoomRow& row() const override { return kRow; }
    ReplayRoute replay() override { return {CheckLivingroomSceneAd, CheckLivingroomScene}; }
    int& pointCount() override { return PointCount; }
    void resetRoom() override { resetCounters(); }
};

}  // namespace spk
