// The WashRoom's controller: the shared room steps plus its one press target
// (the crooked mirror), a colour pulse as its hint wiggle, the cracked wall
// that opens the wall repair, the level's end and a next-level button that
// leaves 1.2 s after its press.
#pragma once

#include "rooms/room_controller.h"

namespace spk {

class S3_WashRoom : public RoomOf<S3_WashRoom> {
public:
    static constexpr RoomId kId = RoomId::WashRoom;
    static constexpr const RoomRow& kRow = kWashRoom;
    static constexpr int kPlacements = 12;
    static constexpr float kNextDelay = 1.2f;  // game seconds from NextBtn to the background load

    Color ObjColorEffect{0.55f, 0.85f, 1, 1};  // the colour a misplaced object pulses to

    static inline bool MiniGameStart = false;  // the end of cleaning has armed "CrackBtn"
    static inline bool CheckWashroomSceneAd = false;
    static inline int CheckWashroomScene = 0;

    void ObjectsEffect();
    // Called by the wall repair's last step: the next-level button comes up.
    void EndBtnIn();
    void NextBtn() override;

protected:
    ReplayRoute replay() override { return {CheckWashroomSceneAd, CheckWashroomScene}; }
    void startRoom() override;
    void endOfCleaning() override;
    void pressTargets(Vec2 p) override;

private:
    Routine leaveForSelection();
};

}  // namespace spk
