// What the interaction families need of the room they serve, and nothing
// more: count a task, cheer, show and stop the pointing hint, report a
// finished stain family, and the counters the families keep. The room's
// controller implements it; the families find it through the house list.
#pragma once

#include "game/house.h"
#include "game/lookups.h"

namespace spk {

enum class StainFamily { Water, Web, Dirt, Dust };

// The class-wide counters of one room's play, set afresh when its scene starts.
struct RoomCounters {
    int PointCount = 1;      // which hint marker ShowPointing shows
    int GarbagCount = 0;     // garbage in the bin
    int PlacementCount = 0;  // objects on their outlines
    int WaterCount = 1, WebCount = 1, DirtCount = 1, DustCount = 1;  // 1 + stains finished
    int WaterGarbagCount = 0;  // floating garbage scooped
};

class RoomLink : public GameScript {
public:
    virtual void TaskIncrement() = 0;
    virtual void CheerSound() = 0;
    virtual void ShowPointing() = 0;
    virtual void StopPointing() = 0;
    virtual void familyCleaned(StainFamily family) = 0;
    // The floating garbage is all scooped (only the pool has any).
    virtual void floatingCleaned() {}
    // An object has just snapped onto its outline: any hint motion of the
    // room's on it stops now, so it settles straight.
    virtual void placed(GameObject&) {}
    // The level timer ran out: whatever the room keeps live beyond its
    // colliders stops answering.
    virtual void timeOver() {}

    RoomCounters counters;
};

// A script of one room's family: knows its room from the registration and
// reaches the room's controller through the house list.
class FamilyScript : public GameScript {
public:
    explicit FamilyScript(RoomId room) : room_(room) {}
    RoomId roomId() const { return room_; }
    RoomLink& room() const { return scriptOn<RoomLink>(houseRoom(room_).controller); }

private:
    RoomId room_;
};

}  // namespace spk
