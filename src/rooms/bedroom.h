// The Bedroom's controller: the shared room steps plus its press targets
// (two crooked frames, the cabinet door, the lamp), the rocking hint wiggle
// and the operations of the lamp repair.
#pragma once

#include <vector>

#include "rooms/room_controller.h"

namespace spk {

class _2BedRoom : public RoomOf<_2BedRoom> {
public:
    static constexpr RoomId kId = RoomId::Bedroom;
    static constexpr const RoomRow& kRow = kBedroom;
    static constexpr int kPlacements = 12;

    ObjectRef Screw;  // the screwdriver
    std::vector<Vec3> ScrewTopVPosition, BarPosition, ScrewsPosition;
    ObjectRef Mini2;  // the lamp-cap panel
    std::vector<Picture> LampSprite;

    static inline bool ScrewTight = false;  // tightening rather than loosening
    static inline int ScrewCount = 0;       // screws done in this pass
    static inline int WireCount = 0;
    static inline bool MiniGameStart = false;
    static inline bool CheckBedRoomSceneAd = false;
    static inline int CheckBedRoomScene = 0;

    void ObjectsEffect();
    void ScrewOpen();
    void ScrewClose();
    void BtnLidIn();
    void BoxLidReturn();
    void MiniGameEnd();
    void LampBtn(int k);
    void BackBtn();

protected:
    ReplayRoute replay() override { return {CheckBedRoomSceneAd, CheckBedRoomScene}; }
    void resetRoom() override;
    void startRoom() override;
    void endOfCleaning() override;
    void pressTargets(Vec2 p) override;

private:
    // Hides the screw head, the turning arrow and the bar; empties the bar.
    void screwDone();
    void nextScrew(int n);
};

}  // namespace spk
