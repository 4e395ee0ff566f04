// The Swimming Pool's controller. Its own steps arrive with the room; until then it has the
// steps every room shares.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class S5_SwimmingPool : public RoomController, public RoomCounters<S5_SwimmingPool> {
public:
    static constexpr RoomId kId = RoomId::SwimmingPool;
    static constexpr const RoomRow& kRow = kSwimmingPool;
    static inline bool CheckSwimmingpoolSceneAd = false;
    static inline int CheckSwimmingpoolScene = 0;
    static inline bool MOveBtsOn = false;  // the water change's move button is up

    void WaterGarbagClean();

protected:
    const RoomRow& row() const override { return kRow; }
    ReplayRoute replay() override { return {CheckSwimmingpoolSceneAd, CheckSwimmingpoolScene}; }
    int& pointCount() override { return PointCount; }
    void resetRoom() override { resetCounters(); }
};

}  // namespace spk
