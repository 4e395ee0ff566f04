// What every room's controller shares: the task counter, the cheers, the
// hint markers, the finished stain families, pause, resume, home, replay and
// the way back to the level selection. Each room's controller derives from
// it with its room's id, which picks its row here and its entry in the house.
#pragma once

#include <string>
#include <vector>

#include "game/idle_hand.h"
#include "interaction/room_link.h"
#include "platform/engine.h"

namespace spk {

// A press target is hit when its switched-on box collider's press area (grown
// to a finger's size) holds the point, unless another object's scripts or a
// button took the press: a switched-off collider holds none, so each counts once.
bool pressTargetHit(const Engine& e, const GameObject& target, Vec2 p);
// Of press targets tested together, those a press at p lands on: every one
// whose own box holds p (things drawn overlapping take one press together, as
// they always have), else the one nearest to its box of those whose grown
// area holds it, the earlier on a tie, so that a press beside one thing does
// not also put its neighbour right. Null entries are skipped.
std::vector<GameObject*> pressedTargets(const Engine& e, const std::vector<GameObject*>& targets, Vec2 p);
bool pressed(const std::vector<GameObject*>& hit, const GameObject& target);

// One room's numbers: its task total, which task button each stain family
// greys when finished (0: no such family), and how its cleaning ends: the
// task bar slides off to barExitX, and the repair's entry (its pointer shown,
// its collider switched on) opens.
struct RoomRow {
    int totalTasks;
    int taskButtons;
    int dirtButton, webButton, waterButton, dustButton;
    const char* repairPointer;
    const char* repairEntry;
    const char* armLog;        // logged when the entry is armed ("": nothing)
    float barExitX, barExitDelay;
    bool cheerAtBarExit;       // the done sounds wait for the bar (else they play at once)
    // The reward for a thing a child puts right with a tap: this sound, and
    // the room's particles brought to the finger ("": no sound, and the
    // particles sparkle where the scene put them); a cheer either way.
    const char* pressSound;
};

inline constexpr RoomRow kRooms[] = {
    {.totalTasks = 35, .taskButtons = 4, .dirtButton = 1, .webButton = 2, .waterButton = 3, .dustButton = 4,
     .repairPointer = "LampPointing", .repairEntry = "CAP2", .armLog = "", .barExitX = 5.45f, .barExitDelay = 0,
     .cheerAtBarExit = true, .pressSound = "Lamp1"},
    {.totalTasks = 35, .taskButtons = 4, .dirtButton = 1, .webButton = 2, .waterButton = 3, .dustButton = 4,
     .repairPointer = "CrackPointing", .repairEntry = "CrackBtn", .armLog = "", .barExitX = 5.45f,
     .barExitDelay = 0, .cheerAtBarExit = false, .pressSound = ""},
    {.totalTasks = 39, .taskButtons = 3, .dirtButton = 1, .webButton = 2, .waterButton = 0, .dustButton = 3,
     .repairPointer = "CrackPointing", .repairEntry = "Tv", .armLog = "", .barExitX = -5.45f, .barExitDelay = 0.2f,
     .cheerAtBarExit = false, .pressSound = "BtnSounds"},
    {.totalTasks = 35, .taskButtons = 3, .dirtButton = 1, .webButton = 0, .waterButton = 2, .dustButton = 0,
     .repairPointer = "CrackPointing", .repairEntry = "tilecrack", .armLog = "BtnInd", .barExitX = 5.45f,
     .barExitDelay = 0, .cheerAtBarExit = false, .pressSound = ""},
};
static_assert(std::size(kRooms) == kRoomCount, "one row per room of the house");

// A crooked thing a child taps straight: it turns upright, its animation
// stops and its own colours come back, with the room's press reward, and it
// counts a task.
struct CrookedThing {
    RoomId room;
    const char* name;
    float straight = 0;  // its upright angle, degrees
};

inline constexpr CrookedThing kCrooked[] = {
    {RoomId::Bedroom, "Frame1", -1.5f}, {RoomId::Bedroom, "Frame2"},
    {RoomId::WashRoom, "MirrorBtn"},
    {RoomId::LivingRoom, "Frame1"},     {RoomId::LivingRoom, "Frame2"},
    {RoomId::LivingRoom, "Frame3"},     {RoomId::LivingRoom, "Frame4"},
};

class RoomController : public RoomLink, public StepSource {
public:
    explicit RoomController(RoomId id) : id_(id) {}

    ComponentRef<Text> Tasktext;
    ObjectRef TaskBar;
    std::vector<ObjectRef> Pointings;
    Color btnBlur{0.6f, 0.6f, 0.6f, 0.6f};
    ObjectRef pauseDialog;     // "PasueDialog" in the scene files
    ObjectRef nextSceneBtn;    // "NextSceenBtn"
    ObjectRef MiniGame;

    int taskCount = 0;
    int EffectCount = 0;
    int cheerCount = 1;

    void start() override;
    void update() override;
    Lookups looksUp() const override;
    // A crooked thing to tap, the repair's entry once armed, the next room.
    std::optional<NextStep> nextStep() const override;

    void TaskIncrement() override;
    void CheerSound() override;
    void ShowPointing() override;
    void StopPointing() override;
    void familyCleaned(StainFamily family) override;
    void BtnEffects();
    // Called by the repair's last step: the next-room button comes up with
    // the room's particles; the finishing sound stops for good. In the last
    // room of the house the end screen comes up instead.
    void EndBtnIn();
    // The game's end screen ("EndSceen") and its buttons.
    void endScreen();
    void RePlay();
    void RateUs();
    void EndHomeBtn();
    void EndSelectionBtn();
    std::string rateUsLink;  // the app's id in the store, for the end screen's rating button

    virtual void PauseBtn();
    virtual void ResumeBtn();
    void HomeBtn();
    void replayScene();  // "RePlaySceen"
    void SelectionBtn();
    virtual void NextBtn();

    RoomId id() const { return id_; }
    // The controller of room class Room in the running scene, looked up by
    // `via`; a scene without it stops the game with both named.
    template <class Room>
    static Room& of(const GameScript& via) {
        return via.scriptOn<Room>(houseRoom(Room::kId).controller);
    }

protected:
    friend class RoomControllerTest;
    const RoomRow& row() const { return kRooms[index(id_)]; }
    // The room's own start steps, after the shared ones.
    virtual void startRoom() {}
    // Reached the room's total for the first time (once per scene): the
    // repair's entry opens and the task bar leaves, as the room's row says.
    void endOfCleaning();
    // The press targets beyond its crooked things that the room tests its
    // pointer against, given those a press at p landed on, chosen among all
    // the room's press targets (pressedTargets).
    virtual void pressTargets(const std::vector<GameObject*>& /*hit*/, Vec2 /*p*/) {}
    // What a child taps to put something right (the idle hand shows the
    // first still live): the room's crooked things, and what it adds.
    virtual std::vector<std::string> tapTargets() const;
    // Greys a finished task's button, stops its wobble, resumes the others.
    void taskFinished(const char* log, int button);
    // Gives the room's press reward for a tap at p.
    void pressReward(Vec2 p);
    // The hint wiggle's walk: moves EffectCount on to the next "P"+k that
    // still carries its placement script and returns it; nullptr once the
    // walk runs past the last "P" object, which ends the wiggle.
    GameObject* nextMisplaced();
    bool repairArmed_ = false;  // the end of cleaning has armed the repair's entry

private:
    void straighten(const std::vector<GameObject*>& hit, Vec2 p);  // the crooked things hit

    RoomId id_;
    bool endOfCleaningDone_ = false;
};

}  // namespace spk
