// The lamp repair's tools: the screwdriver, the wire ends and the lid share
// one drag script; the screw head turns under DragRotation (the Living Room's
// S4_DragRotation is the same turning with its own row); a wire end connects
// through S2_WireCollider.
#pragma once

#include "interaction/drag_core.h"
#include "platform/script.h"

namespace spk {

// Limits for a wire end; only the y limits are read.
struct Boundary {
    float xmin = 0, Xmax = 0, ymin = 0, Ymax = 0;
};

class _2ScrewDriverDrag : public Script {
public:
    Boundary boundary;
    DragCore core;
    Vec3 StartPosition;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

private:
    bool is(const char* name) const { return object().name() == name; }
    int wireNumber() const;  // i for "LWire"+i, else 0
};

// What the rooms that turn screws differ in; the turning itself is written
// once (ScrewTurn) and each room names its row.
struct TurnRow {
    float growth;             // added to the bar's drawn height per moved step
    const char* soundBefore;  // played first when the screw is done ("": none)
    const char* cheer;        // the object whose room controller cheers
    const char* soundAfter;   // played after the particles ("": none)
    const char* sequencer;    // the object whose script finishes the screw
};

inline constexpr TurnRow kBedroomTurn{
    .growth = 0.065f, .soundBefore = "Boxlid", .cheer = "Bed Room", .soundAfter = "", .sequencer = "Bed Room"};
inline constexpr TurnRow kLivingRoomTurn{
    .growth = 0.05f, .soundBefore = "", .cheer = "Living Room", .soundAfter = "SpongEndSound", .sequencer = "MiniGame"};

// Turns the screw head with the pointer's angle around it; every second
// frame of actual turning grows the progress bar until the screw is done.
// `Repair` holds ScrewTight, ScrewOpen and ScrewClose.
template <class Repair, const TurnRow& Row>
class ScrewTurn : public Script {
public:
    Callback ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    float baseAngle = 0;  // pointer angle minus object angle at the press, degrees
    int flag1 = 0;        // 1 while vpos holds a sample
    Vec3 vpos;
    bool stop = true;     // the drag step does nothing until a press

    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

private:
    Vec2 fromCentre() const;  // pointer minus the object's screen point, y up
    void screwDone();
};

class _2BedRoom;
class S4_MiniGame;
class DragRotation : public ScrewTurn<_2BedRoom, kBedroomTurn> {};
class S4_DragRotation : public ScrewTurn<S4_MiniGame, kLivingRoomTurn> {};

class S2_WireCollider : public Script {
public:
    void triggerEnter(GameObject& other) override;
};

}  // namespace spk
