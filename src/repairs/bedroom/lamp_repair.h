// The lamp repair: four screws out of the lamp's box, three wires joined,
// the lid back and screwed on, a new shade chosen. Its steps run on the
// Bedroom's controller object, so the class registered for the Bedroom
// ("_2BedRoom") is the room's controller with the repair added.
#pragma once

#include <vector>

#include "repairs/screw_sequence.h"
#include "rooms/bedroom.h"

namespace spk {

// Limits for a wire end; only the y limits are read.
struct Boundary {
    float xmin = 0, Xmax = 0, ymin = 0, Ymax = 0;
};

class LampRepair : public BedroomController, public ScrewSequence {
public:
    static constexpr int kWires = 3;

    ObjectRef Mini2;  // the lamp-cap panel
    std::vector<Picture> LampSprite;
    int WireCount = 0;

    void BtnLidIn();
    void MiniGameEnd();
    void LampBtn(int k);
    void BackBtn();
    void wireJoined();
    Lookups looksUp() const override;
    // A new shade to choose, then the way back to the room.
    std::optional<NextStep> nextStep() const override;

protected:
    void startRoom() override;
    void openRepair() override;
    GameScript& sequencer() override { return *this; }
    const ScrewRow& screwRow() const override;
    void makeDraggable(GameObject& tool) override;
    void opened() override;
};

// The lamp repair's tools: the screwdriver, the wire ends and the lid share
// one drag behaviour ("_2ScrewDriverDrag").
class LampToolDrag : public GameScript, public StepSource {
public:
    Boundary boundary;
    DragCore core;
    Vec3 StartPosition;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    Lookups looksUp() const override;
    std::optional<NextStep> nextStep() const override;

private:
    bool is(const char* name) const { return object().name() == name; }
    int wireNumber() const;  // i for "LWire"+i, else 0
    std::string arrow() const;
    LampRepair& repair() const { return RoomController::of<LampRepair>(*this); }
};

// The lamp's screw head turning ("DragRotation").
class LampScrewTurn : public ScrewTurn {
public:
    LampScrewTurn();
};

// A wire end meeting its socket ("S2_WireCollider").
class WireContact : public GameScript {
public:
    void triggerEnter(GameObject& other) override;
    Lookups looksUp() const override;
};

}  // namespace spk
