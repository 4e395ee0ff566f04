// The numbers of the rooms' interaction families, one row per room, in the
// house's order (game/house.h). Each family's
// behaviour is written once; a room that differs gets a field here.
#pragma once

#include "game/house.h"
#include "platform/math.h"

namespace spk {

struct GarbageRow {
    int items;                 // "G"+1 ... "G"+items
    int heldOrder;             // sorting order while held
    float enlarge;             // added to the scale at the press
    Rect bin;                  // the bin rectangle, strict, in the item's local units
    const char* dropSound;
    bool resetScaleAtAccept;
    float spin;                // seconds for one turn
    Vec3 shrink;
    float shrinkDuration;
    Vec2 hop;                  // world point the item hops to
    float hopDuration;
    bool restartPulse;         // the resting pulse comes back after a return or hop
    bool fullTestInHop;        // the bin-full test runs in the hop handler (else at acceptance)
    bool logUp;                // the return handler logs "up "+i
    bool hideBinPointingInHop;
    float binExitX, binExitDelay;
    bool itemsIntoBin;         // when full: items become the bin's children (else hidden)
};

inline constexpr GarbageRow kGarbage[] = {
    {.items = 11, .heldOrder = 20, .enlarge = 0.35f, .bin = {{2.53f, -1.6f}, {3.7f, -0.66f}}, .dropSound = "dustbin",
     .resetScaleAtAccept = false, .spin = 0.75f, .shrink = {0.2f, 0, 0}, .shrinkDuration = 0.85f, .hop = {3.1f, -1.9f},
     .hopDuration = 0.75f, .restartPulse = true, .fullTestInHop = false, .logUp = false, .hideBinPointingInHop = false,
     .binExitX = 5.54f, .binExitDelay = 0.5f, .itemsIntoBin = false},
    {.items = 13, .heldOrder = 15, .enlarge = 0.45f, .bin = {{-4.5f, -2.17f}, {-3.5f, -1.29f}}, .dropSound = "DropSound2",
     .resetScaleAtAccept = false, .spin = 0.78f, .shrink = {0.25f, 0.25f, 0}, .shrinkDuration = 0.8f,
     .hop = {-3.96f, -2.28f}, .hopDuration = 0.81f, .restartPulse = true, .fullTestInHop = true, .logUp = true,
     .hideBinPointingInHop = false, .binExitX = -5.54f, .binExitDelay = 0.9f, .itemsIntoBin = true},
    {.items = 13, .heldOrder = 15, .enlarge = 0.45f, .bin = {{2.56f, -1.92f}, {3.33f, -1.25f}}, .dropSound = "DropSound2",
     .resetScaleAtAccept = false, .spin = 0.78f, .shrink = {0.25f, 0.25f, 0}, .shrinkDuration = 0.8f,
     .hop = {2.81f, -2.3f}, .hopDuration = 0.81f, .restartPulse = false, .fullTestInHop = true, .logUp = true,
     .hideBinPointingInHop = true, .binExitX = 5.54f, .binExitDelay = 0.6f, .itemsIntoBin = false},
    {.items = 13, .heldOrder = 25, .enlarge = 0.3f, .bin = {{-4.25f, -2.24f}, {-3.2f, -1.3f}}, .dropSound = "DropSound2",
     .resetScaleAtAccept = true, .spin = 0.78f, .shrink = {0.25f, 0.25f, 0}, .shrinkDuration = 0.8f,
     .hop = {-3.91f, -2.22f}, .hopDuration = 0.81f, .restartPulse = false, .fullTestInHop = true, .logUp = true,
     .hideBinPointingInHop = false, .binExitX = -5.54f, .binExitDelay = 0.3f, .itemsIntoBin = true},
};

// Task buttons the tools pause, and the hint number each tool sets
// (0: the tool does not exist in the room or sets none).
struct ToolRow {
    int taskButtons;
    int waterBrush, webBrush, sponge, vacuum, skimmer;
    bool hintOnlyForMopAndSponge;  // ShowPointing / StopPointing only for those two
    bool stopVacuumSoundAtRelease;
};

inline constexpr ToolRow kTools[] = {
    {.taskButtons = 4, .waterBrush = 1, .webBrush = 2, .sponge = 3, .vacuum = 4, .skimmer = 0,
     .hintOnlyForMopAndSponge = false, .stopVacuumSoundAtRelease = true},
    {.taskButtons = 4, .waterBrush = 1, .webBrush = 2, .sponge = 3, .vacuum = 4, .skimmer = 0,
     .hintOnlyForMopAndSponge = false, .stopVacuumSoundAtRelease = false},
    {.taskButtons = 3, .waterBrush = 0, .webBrush = 2, .sponge = 3, .vacuum = 4, .skimmer = 0,
     .hintOnlyForMopAndSponge = false, .stopVacuumSoundAtRelease = false},
    {.taskButtons = 3, .waterBrush = 1, .webBrush = 0, .sponge = 2, .vacuum = 0, .skimmer = 4,
     .hintOnlyForMopAndSponge = true, .stopVacuumSoundAtRelease = false},
};

// The stains of each family and where their effects and sounds are.
struct ContactRow {
    int water, web, dirt, dust, floating;  // stains per family (0: none)
    const char* waterEndParticles;         // + i
    const char* waterEndSound;             // + i
    const char* waterFinish;
    const char* webFinish;
    const char* dirtFinish;
    const char* vacuumSound;               // the dust's working sound
    const char* dustFinish;
    float waterExit, webExit, dirtExit, dustExit;  // the tools' exit local x
};

inline constexpr ContactRow kContacts[] = {
    {.water = 2, .web = 2, .dirt = 3, .dust = 2, .floating = 0, .waterEndParticles = "Aura Bubble",
     .waterEndSound = "Aura Bubble", .waterFinish = "MobCollider", .webFinish = "WebCollider", .dirtFinish = "Spong",
     .vacuumSound = "VacumeCleaning", .dustFinish = "VacumeCollider",
     .waterExit = 5.54f, .webExit = 5.84f, .dirtExit = 5.54f, .dustExit = 5.86f},
    {.water = 2, .web = 2, .dirt = 3, .dust = 2, .floating = 0, .waterEndParticles = "Aura Bubble",
     .waterEndSound = "Aura Bubble", .waterFinish = "MobEndSound", .webFinish = "WebEndSound",
     .dirtFinish = "SpongEndSound", .vacuumSound = "VacumeSound", .dustFinish = "VacumeEndSound",
     .waterExit = 5.74f, .webExit = 5.74f, .dirtExit = 5.74f, .dustExit = 5.74f},
    {.water = 0, .web = 3, .dirt = 3, .dust = 2, .floating = 0, .waterEndParticles = "", .waterEndSound = "",
     .waterFinish = "", .webFinish = "WebEndSound", .dirtFinish = "SpongEndSound", .vacuumSound = "VacumeSound",
     .dustFinish = "VacumeEndSound", .waterExit = 5.54f, .webExit = 5.54f, .dirtExit = 5.54f, .dustExit = 5.54f},
    {.water = 2, .web = 0, .dirt = 2, .dust = 0, .floating = 10, .waterEndParticles = "Shine",
     .waterEndSound = "Aura Bubble", .waterFinish = "MobEndSound", .webFinish = "", .dirtFinish = "SpongEndSound",
     .vacuumSound = "", .dustFinish = "", .waterExit = 5.54f, .webExit = 5.54f, .dirtExit = 5.54f, .dustExit = 5.54f},
};

struct PlacementRow {
    int objects;           // "P"+1 ... "P"+objects
    int heldOrder;
    float enlarge;
    int turnedA, turnedB;  // objects that end turned by 89 degrees (0: none)
    bool effectsFirst;     // the snap plays its sound and cheer before the motion
    bool armCabinet;       // the last placement arms "RackDoor1"
    bool glass;            // "P"+11 and "P"+12 rock "Glass" while held
};

inline constexpr PlacementRow kPlacements[] = {
    {.objects = 12, .heldOrder = 20, .enlarge = 0.35f, .turnedA = 0, .turnedB = 0, .effectsFirst = true,
     .armCabinet = true, .glass = true},
    {.objects = 12, .heldOrder = 15, .enlarge = 0.35f, .turnedA = 0, .turnedB = 0, .effectsFirst = false,
     .armCabinet = false, .glass = false},
    {.objects = 14, .heldOrder = 15, .enlarge = 0.35f, .turnedA = 4, .turnedB = 5, .effectsFirst = false,
     .armCabinet = false, .glass = false},
    {.objects = 6, .heldOrder = 25, .enlarge = 0.1f, .turnedA = 0, .turnedB = 0, .effectsFirst = false,
     .armCabinet = false, .glass = false},
};

static_assert(std::size(kGarbage) == kRoomCount && std::size(kTools) == kRoomCount &&
                  std::size(kContacts) == kRoomCount && std::size(kPlacements) == kRoomCount,
              "one row per room of the house");

template <class Row, std::size_t N>
constexpr const Row& rowOf(const Row (&table)[N], RoomId id) {
    return table[index(id)];
}

}  // namespace spk
