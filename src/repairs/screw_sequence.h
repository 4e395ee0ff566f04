// The screws both the lamp and the television repairs take out and put back:
// the screwdriver is carried onto the screw head, the head is turned until
// the bar is full, four times; the lid falls away; later it comes back and
// the four screws are driven in. Each repair names its lid and numbers in a
// row and says what its tools are and what happens once the lid is off.
#pragma once

#include <vector>

#include "game/idle_hand.h"
#include "game/lookups.h"
#include "interaction/drag_core.h"
#include "interaction/room_link.h"

namespace spk {

struct ScrewRow {
    const char* lid;   // the object the screws hold
    float looseScale;  // a screw's scale as it falls out
    Vec3 lidAway;      // world: where the lid waits before it comes back
    Vec3 lidHome;      // world: where it rests for the screws to go in
    float lidDelay;    // seconds before it comes back
};

class ScrewSequence {
public:
    virtual ~ScrewSequence() = default;

    ObjectRef Screw;                      // the screwdriver
    std::vector<Vec3> ScrewTopVPosition;  // world, screw 0 to 3
    std::vector<Vec3> BarPosition;        // world, screw 0 to 3
    std::vector<Vec3> ScrewsPosition;     // local in the lid, entries 1 to 4

    bool ScrewTight = false;  // driving the screws in rather than out
    int ScrewCount = 0;       // screws done in this pass

    // The turning hands over each finished screw.
    void ScrewOpen();
    void ScrewClose();
    // The lid comes back from lidAway, its screws in their holes, to be
    // carried home and screwed on.
    void lidReturn();
    void placeScrewHead(int n);
    // The names a sequence looks up, for its script's looksUp().
    static Lookups names(const ScrewRow& row);

protected:
    virtual GameScript& sequencer() = 0;  // the script the sequence runs on
    virtual const ScrewRow& screwRow() const = 0;
    // Gives `tool` the repair's drag behaviour.
    virtual void makeDraggable(GameObject& tool) = 0;
    // The last screw is out and the lid is falling.
    virtual void opened() = 0;

private:
    // Hides the screw head, the turning arrow and the bar; empties the bar.
    void screwDone();
    void nextScrew(int n);
};

// The particles ride on the screw head being worked.
void particlesOnScrewHead(const GameScript& s);

// The screwdriver engages where a child sees it touch the screw: its tip,
// a point of its picture in its own frame, within `reach` world units of
// the screw head's centre.
bool tipOnScrewHead(const GameScript& s, const GameObject& driver, Vec2 tip, float reach);
// Where the driver goes for its tip to lie on the screw head: the idle hand
// carries it there, tip first, so a finger copying the hand engages it.
Vec2 tipOntoScrewHead(const GameScript& s, const GameObject& driver, Vec2 tip);

// One screwdriver on screen: while it is held the one in hand is drawn and
// the one resting in the tool panel is not; put down, the other way round.
void screwdriverInHand(const GameScript& s, GameObject& driver, bool held);

// What the repairs that turn screws differ in while turning.
struct TurnRow {
    float growth;             // added to the bar's drawn height per moved step
    const char* soundBefore;  // played first when the screw is done ("": none)
    const char* soundAfter;   // played after the particles ("": none)
    const char* sequencer;    // the object whose script runs the sequence
};

// Turns the screw head with the pointer's angle around it; every second
// frame of actual turning grows the progress bar until the screw is done.
class ScrewTurn : public GameScript, public StepSource {
public:
    ScrewTurn(const TurnRow& row, RoomId room) : row_(row), room_(room) {}
    Callback ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    float baseAngle = 0;  // pointer angle minus object angle at the press, degrees
    int flag1 = 0;        // 1 while vpos holds a sample
    Vec3 vpos;
    bool stop = true;     // the drag step does nothing until a press

    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    Lookups looksUp() const override;
    std::optional<NextStep> nextStep() const override { return NextStep::turn(object().position().xy()); }

private:
    Vec2 fromCentre() const;  // pointer minus the object's screen point, y up
    void screwDone();

    const TurnRow& row_;
    RoomId room_;
};

}  // namespace spk
