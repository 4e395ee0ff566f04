// What the four room controllers share: the task counter, the cheers, the
// hint markers, the finished stain families, pause, resume, home, replay and
// the way back to the level selection. Each room's controller derives from
// it and keeps its own class-wide counters, replay flag and replay scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "interaction/room_tables.h"
#include "platform/script.h"

namespace spk {

// A room's replay flag and the catalogue number its replay reloads.
struct ReplayRoute {
    bool& flag;
    int& scene;
};

// The four rooms' replay routes in the loading screen's order:
// Bedroom, WashRoom, Living Room, Swimming Pool.
std::array<ReplayRoute, 4> replayRoutes();
void clearReplayFlags();

// A press target is hit when its switched-on box collider's world bounds
// hold the point: a switched-off collider holds none, so each counts once.
bool pressTargetHit(const GameObject& target, Vec2 p);

// One room's numbers: the controller's scene object, its task total and
// which task button each stain family greys when finished (0: no such family).
struct RoomRow {
    const char* object;
    int totalTasks;
    int taskButtons;
    int dirtButton, webButton, waterButton, dustButton;
    int lockLevel;  // "LockLevel" raised to this by the room's last button
};

inline constexpr RoomRow kBedroom{.object = "Bed Room", .totalTasks = 35, .taskButtons = 4,
                                  .dirtButton = 1, .webButton = 2, .waterButton = 3, .dustButton = 4, .lockLevel = 1};
inline constexpr RoomRow kWashRoom{.object = "WashRoom", .totalTasks = 35, .taskButtons = 4,
                                   .dirtButton = 1, .webButton = 2, .waterButton = 3, .dustButton = 4, .lockLevel = 2};
inline constexpr RoomRow kLivingRoom{.object = "Living Room", .totalTasks = 39, .taskButtons = 3,
                                     .dirtButton = 1, .webButton = 2, .waterButton = 0, .dustButton = 3, .lockLevel = 3};
inline constexpr RoomRow kSwimmingPool{.object = "Swimming Pool", .totalTasks = 35, .taskButtons = 3,
                                       .dirtButton = 1, .webButton = 0, .waterButton = 2, .dustButton = 0, .lockLevel = 4};

// The class-wide counters of one room, set afresh when its scene starts.
template <class Room>
struct RoomCounters {
    static inline int PointCount = 1;     // which hint marker ShowPointing shows
    static inline int GarbagCount = 0;    // garbage in the bin
    static inline int PlacementCount = 0; // objects on their outlines
    static inline int WaterCount = 1, WebCount = 1, DirtCount = 1, DustCount = 1;  // 1 + stains finished
    static inline int WaterGarbagCount = 0;  // floating garbage scooped

    static void resetCounters() {
        PointCount = 1;
        GarbagCount = PlacementCount = WaterGarbagCount = 0;
        WaterCount = WebCount = DirtCount = DustCount = 1;
    }
};

class RoomController : public Script {
public:
    ComponentRef<Text> Tasktext;
    ObjectRef TaskBar;
    std::vector<ObjectRef> Pointings;
    Color btnBlur{0.6f, 0.6f, 0.6f, 0.6f};
    ObjectRef PasueDialog;
    ObjectRef NextSceenBtn;
    ObjectRef MiniGame;

    int taskCount = 0;
    int EffectCount = 0;
    int cheerCount = 1;

    void start() override;
    void update() override;

    void TaskIncrement();
    void CheerSound();
    void ShowPointing();
    void StopPointing();
    void WaterCleaned();
    void WebCleaned();
    void DirtCleaned();
    void DustCleaned();
    void BtnEffects();

    virtual void PauseBtn();
    virtual void ResumeBtn();
    void HomeBtn();
    void RePlaySceen();
    void SelectionBtn();
    virtual void NextBtn();

    // The controller of the running room, found on its scene object.
    template <class Room>
    static Room& of() {
        return *Engine::current().find(Room::kRow.object)->template script<Room>();
    }

protected:
    friend class RoomControllerTest;
    virtual const RoomRow& row() const = 0;
    virtual ReplayRoute replay() = 0;
    virtual int& pointCount() = 0;
    virtual void resetRoom() = 0;
    // The room's own start steps, after the shared ones.
    virtual void startRoom() {}
    // Reached the room's total for the first time (once per scene).
    virtual void endOfCleaning() {}
    // The press targets the room tests its pointer against, at (px, py).
    virtual void pressTargets(Vec2 /*p*/) {}
    // Gives the press reward at the pointer: sound, particles, a cheer.
    void pressReward(Vec2 p);
    // Greys the family's task button, stops its wobble, resumes the others.
    void familyCleaned(const char* log, int button);
    // The hint wiggle's walk: moves EffectCount on to the next "P"+k that
    // still carries its placement script and returns it; nullptr once the
    // walk runs past the last "P" object, which ends the wiggle.
    template <class Placement>
    GameObject* nextMisplaced() {
        for (;;) {
            GameObject* p = find("P" + std::to_string(++EffectCount));
            if (!p || p->script<Placement>()) return p;
        }
    }
    bool endOfCleaningDone_ = false;
};

// A room's controller derives from RoomOf<itself> in its own header
// (rooms/bedroom.h, washroom.h, living_room.h, swimming_pool.h): its row and
// its class-wide counters come from there.
template <class Room>
class RoomOf : public RoomController, public RoomCounters<Room> {
protected:
    const RoomRow& row() const override { return Room::kRow; }
    int& pointCount() override { return RoomCounters<Room>::PointCount; }
    void resetRoom() override { RoomCounters<Room>::resetCounters(); }
};

}  // namespace spk
