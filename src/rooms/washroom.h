// The WashRoom's controller. Its own steps arrive with the room; until then it has the
// steps every room shares.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class S3_WashRoom : public RoomController, public RoomCounters<S3_WashRoom> {
public:
    static constexpr RoomId kId = RoomId::WashRoom;
    static constexpr const RoomRow& kRow = kWashRoom;
    static inline bool CheckWashroomSceneAd = false;
    static inline int CheckWashroomScene = 0;

protected:
    const RoomRow& row() const override { return kRow; }
    ReplayRoute replay() override { return {CheckWashroomSceneAd, CheckWashroomScene}; }
    int& pointCount() override { return PointCount; }
    void resetRoom() override { resetCounters(); }
};

}  // namespace spk
