// What the four room controllers share: pause, resume, home, replay and the
// way back to the level selection. Each room's controller derives from it
// and keeps its own class-wide replay flag and replay scene number.
#pragma once

#include <array>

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

class RoomController : public Script {
public:
    ObjectRef PasueDialog;

    void start() override;

    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void RePlaySceen();
    void SelectionBtn();

protected:
    virtual ReplayRoute replay() = 0;
};

class _2BedRoom : public RoomController {
public:
    static inline bool CheckBedRoomSceneAd = false;
    static inline int CheckBedRoomScene = 0;

protected:
    ReplayRoute replay() override { return {CheckBedRoomSceneAd, CheckBedRoomScene}; }
};

class S3_WashRoom : public RoomController {
public:
    static inline bool CheckWashroomSceneAd = false;
    static inline int CheckWashroomScene = 0;

protected:
    ReplayRoute replay() override { return {CheckWashroomSceneAd, CheckWashroomScene}; }
};

class S4_LivingRoom : public RoomController {
public:
    static inline bool CheckLivingroomSceneAd = false;
    static inline int CheckLivingroomScene = 0;

protected:
    ReplayRoute replay() override { return {CheckLivingroomSceneAd, CheckLivingroomScene}; }
};

class S5_SwimmingPool : public RoomController {
public:
    static inline bool CheckSwimmingpoolSceneAd = false;
    static inline int CheckSwimmingpoolScene = 0;

protected:
    ReplayRoute replay() override { return {CheckSwimmingpoolSceneAd, CheckSwimmingpoolScene}; }
};

}  // namespace spk
