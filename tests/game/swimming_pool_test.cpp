// The Swimming Pool's edges: the move button at 33, the pause over it, the
// vehicle halted and driven on, which steps of the water change count, the
// skimmer's pieces, the grout gun's turn, the tools' reach, and the end
// screen's buttons.
#include "rooms/swimming_pool.h"

#include <gtest/gtest.h>

#include "interaction/cleaning_drag.h"
#include "repairs/swimming_pool/tiles_repair.h"
#include "repairs/swimming_pool/water_changing.h"
#include "support/harness.h"

namespace spk::test {
namespace {

// The scene index of this room. The tests load it directly and load it again to restart a visit.
constexpr int kPool = 5;

// Starts each test with the room freshly loaded and untouched. The helpers look objects up by name
// on every call, so they still find the right ones after a test reloads the scene; a reference
// kept from before the reload would not.
class Pool : public ::testing::Test {
  protected:
    Pool() : h(SPARKLE_ASSETS) {
        Engine& e = h.startGame();
        e.loadScene(0);  // the menu brings the advert service
        h.frames(1);
        e.loadScene(kPool);
        h.frames(2);
    }
    // The name must exist in the loaded scene, since the result of the lookup is dereferenced
    // unchecked.
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    Vec2 at(const std::string& name) { return obj(name).position().xy(); }
    SwimmingPoolController& room() { return *obj("Swimming Pool").script<SwimmingPoolController>(); }
    WaterChange& change() { return *obj("WaterChange").script<WaterChange>(); }
    TilesRepair& mini() { return *obj("MiniGame").script<TilesRepair>(); }
    GameObject& truck() { return obj("PumpTruck"); }
    float truckX() { return truck().localPosition.x; }
    // Counts whole-line matches over the log so far, so a test can tell "happened once" from
    // "happened again" by asking twice.
    int logged(const std::string& text) {
        int n = 0;
        for (auto& l : Log::lines()) n += l.text == text;
        return n;
    }
    // Moves the pointer (held) so that `anchor` lands on `target`.
    void bring(const std::string& anchor, Vec2 target) {
        // The pointer moves by the distance the anchor still lacks, not to the target itself. A
        // tool is rarely held at its anchor, so the grip's offset has to be kept: an anchor at x 1
        // with the pointer at x 3 and a target at x 5 sends the pointer to x 7.
        h.moveTo(h.engine().pointerWorld() + (target - at(anchor)));
    }
    // Leaves the finger down; the caller decides how long the drive lasts and must call h.up().
    void holdMoveButton() { h.down(h.engine().drawnWorld(obj("MoveBtn"))); }
    // Sixty frames make a second, rounded to the nearest frame: 3.2 gives 192. The added half
    // keeps a product such as 191.99 from losing a frame.
    void seconds(float s) { h.frames(static_cast<int>(s * 60 + 0.5f)); }
    // Every cleaning task done: the move button comes up.
    void toWaterChange() {
        // The count is written directly, so none of the tasks is really played. The frame after it
        // lets the room notice the new count.
        room().taskCount = SwimmingPoolController::kMoveButtonTasks;
        h.frames(1);
    }
    // Needs the move button up. The hold is a little longer than the drive, so the vehicle has
    // arrived before the finger lifts; the same hold serves for the way back.
    void driveToPool() {
        holdMoveButton();
        seconds(3.2f);
        h.up();
    }
    Harness h;
};

struct MoveButtonCase {
    const char* name;
    // Two counts are needed because the button depends on reaching the threshold: 32 to 34 steps
    // over 33 without ever equalling it.
    int before, after;  // the count in the frame before, and in the frame of the change
};

class MoveButtonAt : public Pool, public ::testing::WithParamInterface<MoveButtonCase> {};

TEST_P(MoveButtonAt, ComesUpOnceAVisitAndAgainAfterARestart) {
    room().taskCount = GetParam().before;
    // The room must see the lower count in a frame of its own, or the change to the higher one
    // would not be a crossing.
    h.frames(1);
    EXPECT_FALSE(obj("MoveBtn").activeSelf());
    room().taskCount = GetParam().after;
    h.frames(1);
    EXPECT_TRUE(obj("MoveBtn").activeSelf());
    EXPECT_TRUE(room().moveButtonUp);
    obj("MoveBtn").setActive(false);  // as on the vehicle's arrival
    // The count still stands at or past the threshold during these frames, so a check on the count
    // alone would bring the button back.
    h.frames(3);
    EXPECT_FALSE(obj("MoveBtn").activeSelf()) << "once a visit";

    // Loading the scene again starts a new visit: the button and its flag are both back at their
    // start, and the count can raise the button once more.
    h.engine().loadScene(kPool);
    h.frames(2);
    EXPECT_FALSE(obj("MoveBtn").activeSelf());
    EXPECT_FALSE(room().moveButtonUp);
    room().taskCount = GetParam().after;
    h.frames(1);
    EXPECT_TRUE(obj("MoveBtn").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Counts, MoveButtonAt,
                         ::testing::Values(MoveButtonCase{"exactly_33", 32, 33},
                                           MoveButtonCase{"two_tasks_in_one_frame_past_33", 32,
                                                          34}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three times a pause can fall: before the button has come, while it waits for a press, and
// after the drive has hidden it.
enum class Stage { BeforeThirtyThree, ButtonUp, VehicleArrived };
struct PauseCase {
    const char* name;
    Stage stage;
    bool frozen;
};

class PauseOverMoveButton : public Pool, public ::testing::WithParamInterface<PauseCase> {};

// Freezing covers four things together: the button's presses, the arrow's picture, its sound
// source and the sound being played. Resuming must leave the first three on at every stage, also
// where the pause froze nothing.
TEST_P(PauseOverMoveButton, FreezesTheButtonOnlyWhileItIsUp) {
    if (GetParam().stage != Stage::BeforeThirtyThree) toWaterChange();
    if (GetParam().stage == Stage::VehicleArrived) driveToPool();
    auto* next = obj("next").get<SoundSource>();
    // Started by hand so that the pause has a sound to stop; in the unfrozen cases it must still
    // be playing afterwards.
    next->play();
    room().PauseBtn();
    EXPECT_EQ(h.engine().timeScale, 0);
    EXPECT_EQ(obj("MoveBtn").get<Button>()->interactable, !GetParam().frozen);
    EXPECT_EQ(obj("next").get<Image>()->enabled, !GetParam().frozen);
    EXPECT_EQ(next->enabled, !GetParam().frozen);
    EXPECT_EQ(next->isPlaying(), !GetParam().frozen);
    room().ResumeBtn();
    EXPECT_EQ(h.engine().timeScale, 1);
    EXPECT_TRUE(obj("MoveBtn").get<Button>()->interactable);
    EXPECT_TRUE(obj("next").get<Image>()->enabled);
    EXPECT_TRUE(next->enabled);
}

INSTANTIATE_TEST_SUITE_P(Stages, PauseOverMoveButton,
                         ::testing::Values(PauseCase{"before_33", Stage::BeforeThirtyThree, false},
                                           PauseCase{"button_up", Stage::ButtonUp, true},
                                           PauseCase{"vehicle_arrived", Stage::VehicleArrived,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pool, PausedMoveButtonTakesNoPress) {
    toWaterChange();
    const float start = truckX();  // just off the left edge
    room().PauseBtn();
    // With the dialog hidden, only the button's own frozen state can refuse the press.
    room().pauseDialog->setActive(false);  // even with nothing in front of it
    holdMoveButton();
    h.frames(30);
    // The finger lifts before play resumes, so any movement in the frames after it could only come
    // from a press remembered during the pause.
    h.up();
    room().ResumeBtn();
    h.frames(30);
    EXPECT_EQ(truckX(), start);
}

// Follows one drive in two holds. The first stops short of the pool, and the second must cover
// just the remaining distance, which shows that progress is kept over a release and that the
// target does not shift.
TEST_F(Pool, ReleaseHaltsAndShakesTheVehicleAndTheNextPressDrivesOnToTheSameTarget) {
    toWaterChange();
    const float start = truckX();
    holdMoveButton();
    seconds(1);
    float tyre = obj("tyre1").localEuler.z;
    h.frames(1);
    EXPECT_NE(obj("tyre1").localEuler.z, tyre) << "the tyres turn while driving";
    h.up();
    float halted = truckX();
    // The hold was a second and one frame, about 2.03 units at 2 units a second, hence the
    // tolerance.
    EXPECT_NEAR(halted, start + 2, 0.1f);
    EXPECT_TRUE(obj("MoveBtn").get<Animator>()->enabled) << "the button pulses again";
    Vec3 rest = truck().position();
    float shaken = 0;
    // The largest offset over six frames is kept, since a single frame of the shake could happen
    // to lie at the resting place.
    for (int f = 0; f < 6; ++f) {
        h.frames(1);
        shaken = std::max(shaken, (truck().position() - rest).length());
    }
    EXPECT_GT(shaken, 0);
    EXPECT_LE(shaken, 0.021f);
    tyre = obj("tyre1").localEuler.z;
    seconds(1);
    EXPECT_EQ(truckX(), halted);
    // Exact equality: the shake must end on the very position of the release, or repeated halts
    // would make the vehicle drift.
    EXPECT_EQ(truck().position(), rest);
    EXPECT_EQ(obj("tyre1").localEuler.z, tyre);

    // Held again: on to the pool, arriving when the held time adds up.
    float left = (WaterChange::kAtPool - halted) / WaterChange::kDriveSpeed;
    holdMoveButton();
    seconds(left - 0.1f);
    EXPECT_LT(truckX(), WaterChange::kAtPool);
    EXPECT_EQ(logged("Close btn"), 0);
    seconds(0.2f);
    EXPECT_EQ(logged("Close btn"), 1);
    EXPECT_EQ(truckX(), WaterChange::kAtPool);
    EXPECT_FALSE(obj("MoveBtn").activeSelf());
    EXPECT_FALSE(room().moveButtonUp);
    EXPECT_TRUE(obj("PipeBtn").get<Button>()->enabled);
    // The finger was still down on arrival. Lifting it now must not run the arrival a second time.
    h.up();
    seconds(1);
    EXPECT_EQ(logged("Close btn"), 1);
    EXPECT_NEAR(truckX(), WaterChange::kAtPool, 0.021f);
}

// Plays the whole water change in order and reads the count after each step: 33 through the way in
// and the draining, 34 once the vehicle is back, 35 when the pump leaves.
TEST_F(Pool, OnlyTheWayBackAndThePumpsDepartureCount) {
    toWaterChange();
    driveToPool();
    EXPECT_EQ(room().taskCount, 33) << "the way in counts nothing";
    h.down(h.engine().drawnWorld(obj("PipeBtn")));
    h.up();
    EXPECT_TRUE(obj("pipe").get<Sprite>()->enabled);
    EXPECT_FALSE(obj("PipeBtn").get<Button>()->enabled);
    // The button's return is caught between 4.4 and 4.6 seconds after the pipe is pressed.
    seconds(4.4f);
    EXPECT_FALSE(obj("MoveBtn").activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(obj("MoveBtn").activeSelf());
    // The name ends in a space and is a different object from "next", so the space must stay.
    EXPECT_EQ(obj("next ").get<Image>()->picture, change().leftArrow);
    EXPECT_EQ(room().taskCount, 33) << "nor does the draining";
    holdMoveButton();
    seconds(3.2f);
    h.up();
    EXPECT_EQ(logged("WaterRemoved"), 1);
    EXPECT_EQ(room().taskCount, 34);
    // The sum is 8 seconds, just short of the second count; the 0.3 seconds that follow take it
    // past.
    seconds(1 + 1.4f + 5.3f + 0.3f);  // the pump comes, pumps and is on its way out
    EXPECT_EQ(room().taskCount, 34);
    EXPECT_TRUE(obj("Caustic1").get<Sprite>()->enabled);
    seconds(0.3f);
    EXPECT_EQ(room().taskCount, 35);
    EXPECT_NEAR(at("WaterPump").x, 6.34f, 1e-4);
    // A long wait afterwards shows that the departure is not counted again.
    seconds(3);
    EXPECT_EQ(room().taskCount, 35);
}

TEST_F(Pool, EachFloatingPieceCountsOnce) {
    h.down(at("WaterSkimmer"));
    EXPECT_EQ(room().counters.PointCount, 4);
    EXPECT_FALSE(obj("MopHints").activeSelf());  // the skimmer shows no hint
    // Passing the same piece three times must count it once. The second stop is 1.5 above WG2, too
    // far to catch it, so the total stays at 1.
    for (int pass = 0; pass < 3; ++pass) {
        bring("front_skimmer", at("WG1") + Vec2{0.55f, 0.12f});
        h.frames(2);
        bring("front_skimmer", at("WG2") + Vec2{0.55f, 1.5f});
        h.frames(2);
    }
    EXPECT_EQ(room().counters.WaterGarbagCount, 1);
    EXPECT_EQ(room().taskCount, 1);
    // A caught piece becomes a child of the skimmer's front and travels with it from then on.
    EXPECT_EQ(obj("WG1").parent(), &obj("front_skimmer"));
    // The finger has stayed down since the start, so the remaining nine pieces are gathered in the
    // same drag, making ten.
    for (int i = 2; i <= 10; ++i) {
        bring("front_skimmer", at("WG" + std::to_string(i)) + Vec2{0.55f, 0.12f});
        h.frames(2);
    }
    EXPECT_EQ(room().counters.WaterGarbagCount, 10);
    EXPECT_EQ(room().taskCount, 10);
    EXPECT_EQ(logged("WaterGarbageCleaned"), 1);
    EXPECT_EQ(obj("TaskBtn3").get<Sprite>()->color, room().btnBlur);
    EXPECT_EQ(obj("WaterSkimmer").script<CleaningDrag>(), nullptr)
        << "the skimmer leaves with its catch";
    h.up();
    h.frames(60);
    EXPECT_NEAR(obj("WaterSkimmer").localPosition.x, 5.54f, 1e-4);
}

// Presses the crack before its time and again after it. The count goes from 34 to 36 between two
// frames, so opening must depend on reaching 35, not on equalling it.
TEST_F(Pool, CrackOpensTheRepairOnlyFromThirtyFive) {
    h.down(at("tilecrack"));
    h.up();
    EXPECT_FALSE(obj("MiniGame").activeSelf());
    room().taskCount = 34;
    h.frames(1);
    room().TaskIncrement();
    room().TaskIncrement();  // two in one frame, past the total
    h.frames(1);
    EXPECT_TRUE(obj("tilecrack").get<BoxCollider2D>()->enabled);
    EXPECT_TRUE(obj("CrackPointing").get<Sprite>()->enabled);
    h.frames(70);
    EXPECT_EQ(logged("BtnInd"), 1);
    EXPECT_FALSE(obj("TaskBar").activeSelf());
    h.down(at("tilecrack"));
    h.up();
    EXPECT_TRUE(obj("MiniGame").activeSelf());
    EXPECT_FALSE(obj("tilecrack").get<BoxCollider2D>()->enabled);
    h.frames(2);
    EXPECT_FALSE(obj("CrackPointing").get<Sprite>()->enabled);
}

// Opens the repair directly, without the 35 tasks before it, and gives its scripts two frames to
// start.
class Repair : public Pool {
  protected:
    Repair() {
        room().MiniGame->setActive(true);
        h.frames(2);
    }
};

TEST_F(Repair, GroutGunCannotBeTakenBeforeItsTime) {
    Vec2 gun = at("Gun");
    h.down(gun);
    bring("Gun", at("Tile1"));
    h.frames(5);
    h.up();
    // The gun has not moved at all: the press never took hold, so the drag to the tile carried
    // nothing.
    EXPECT_EQ(at("Gun").x, gun.x);
    EXPECT_EQ(at("Gun").y, gun.y);
    EXPECT_EQ(logged("groutIn In 1"), 0);
    EXPECT_FALSE(obj("GroutGunBtn").get<Sprite>()->enabled);

    // Both tiles broken out: half a second later the gun's turn comes.
    for (int tile = 1; tile <= 2; ++tile) {
        h.down(at("Hammer"));
        bring("Hammer", at("Tile" + std::to_string(tile)));
        h.up();
        // Covers the hammer's work on one tile with a tenth of a second to spare, so the second
        // tile is not struck while the first still breaks.
        seconds(0.5f + 2.3f + 0.1f);
    }
    EXPECT_FALSE(obj("Tile2").get<Sprite>()->enabled);
    // Still early in the pause after the second tile; the half second that follows carries the
    // test past its end.
    EXPECT_FALSE(obj("Gun").get<BoxCollider3D>()->enabled);
    seconds(0.5f);
    EXPECT_TRUE(obj("Gun").get<BoxCollider3D>()->enabled);
    EXPECT_TRUE(obj("GroutGunBtn").get<Sprite>()->enabled);
    h.down(at("Gun"));
    EXPECT_TRUE(obj("Gun").get<Sprite>()->enabled);
    EXPECT_TRUE(obj("TilePoint1").get<Sprite>()->enabled);
    bring("Gun", at("Tile1"));
    EXPECT_EQ(logged("groutIn In 1"), 1);
    EXPECT_FALSE(obj("TilePoint1").get<Sprite>()->enabled);
}

TEST_F(Repair, ToolReleasedAwayGoesBackAndItsButtonPulsesAgain) {
    Vec2 rest = at("Hammer");
    h.down(rest);
    EXPECT_TRUE(obj("Hammer").get<Sprite>()->enabled);
    EXPECT_EQ(obj("hammer_BTN").localScale, (Vec3{0.9f, 0.9f, 0}));
    h.frames(30);
    EXPECT_EQ(obj("hammer_BTN").localScale, (Vec3{0.9f, 0.9f, 0})) << "its pulse waits";
    bring("Hammer", at("Tile1") + Vec2{1.5f, 0});
    h.up();
    EXPECT_EQ(at("Hammer").x, rest.x);
    EXPECT_EQ(at("Hammer").y, rest.y);
    EXPECT_FALSE(obj("Hammer").get<Sprite>()->enabled);
    EXPECT_FALSE(obj("TilePoint1").get<Sprite>()->enabled);
    h.frames(15);
    // Above the held 0.9, which shows the pulse running again.
    EXPECT_GT(obj("hammer_BTN").localScale.x, 0.95f);
}

struct ReachCase {
    const char* name;
    const char* tool;
    float distance;
    bool arrives;
};

class ToolReach : public Repair, public ::testing::WithParamInterface<ReachCase> {};

// One rule of reach serves all three tools, each tried just inside and just outside it. Arrival is
// read from the drag script, which is gone once the tool has arrived.
TEST_P(ToolReach, ArrivesWithinPointSix) {
    const ReachCase& c = GetParam();
    std::string tool = c.tool;
    // The gun and the new tile are not available at the start of the repair; each needs its stage
    // begun first, and the tile also needs time to slide in.
    if (tool == "Gun") mini().GroutsTime();
    if (tool == "NewTile1") {
        mini().tilesIn();
        seconds(1.3f);
    }
    h.frames(1);
    GameObject& o = obj(tool);
    ASSERT_NE(o.script<HammerDrag>(), nullptr);
    Vec2 place = at("Tile1");
    o.setPosition({place.x, place.y - c.distance, 0});
    // Checks the case itself: rounding in the placed position could push 0.6 over the limit, and
    // the test would then blame the tool.
    ASSERT_EQ((o.position().xy() - place).length() <= HammerDrag::kReach, c.arrives);
    h.down(o.position().xy());  // pressed where it is and held still
    h.frames(2);
    EXPECT_EQ(o.script<HammerDrag>() == nullptr, c.arrives);
    h.up();
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolReach,
                         ::testing::Values(ReachCase{"hammer_at_0_6", "Hammer", 0.6f, true},
                                           ReachCase{"hammer_at_0_61", "Hammer", 0.61f, false},
                                           ReachCase{"gun_at_0_6", "Gun", 0.6f, true},
                                           ReachCase{"gun_at_0_61", "Gun", 0.61f, false},
                                           ReachCase{"new_tile_at_0_6", "NewTile1", 0.6f, true},
                                           ReachCase{"new_tile_at_0_61", "NewTile1", 0.61f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hint outlives the release: still shown after 16 frames, gone by 22, when the tile is back in
// its place.
TEST_F(Repair, NewTileHintGoesOnlyWhenItsReturnEnds) {
    mini().tilesIn();
    seconds(1.3f);
    h.down(at("NewTile1"));
    EXPECT_TRUE(obj("TilePoint1").get<Sprite>()->enabled);
    bring("NewTile1", at("NewTile1") + Vec2{1.5f, 1.0f});
    h.up();
    h.frames(16);
    EXPECT_TRUE(obj("TilePoint1").get<Sprite>()->enabled);
    h.frames(6);
    EXPECT_FALSE(obj("TilePoint1").get<Sprite>()->enabled);
    EXPECT_NEAR(at("NewTile1").x, -2.96f, 1e-4);
}

struct EndButtonCase {
    const char* name;
    // A pointer to the button's handler, so one test body can press each of the end screen's
    // buttons.
    void (SwimmingPoolController::*press)();
    int lockBefore, lockAfter;
    const char* scene;
};

class EndButtons : public Pool, public ::testing::WithParamInterface<EndButtonCase> {};

// The two ways onward lift the stored level to at least 4 and never lower it: 3 becomes 4, 5 stays
// 5. Replay leaves it as it was.
TEST_P(EndButtons, RaiseTheLastRoomOnlyWhereTheySay) {
    const EndButtonCase& c = GetParam();
    h.engine().settings().set("LockLevel", c.lockBefore);
    (room().*c.press)();
    // The scene is read only after a frame, which lets the requested change take effect.
    h.frames(1);
    EXPECT_EQ(h.engine().scene().name, c.scene);
    EXPECT_EQ(h.engine().settings().get("LockLevel"), c.lockAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndButtons,
    ::testing::Values(
        EndButtonCase{"replay_leaves_0", &SwimmingPoolController::RePlay, 0, 0, "1-Selection"},
        EndButtonCase{"replay_leaves_2", &SwimmingPoolController::RePlay, 2, 2, "1-Selection"},
        EndButtonCase{"home_raises_3", &SwimmingPoolController::EndHomeBtn, 3, 4, "Mainmenu"},
        EndButtonCase{"home_keeps_5", &SwimmingPoolController::EndHomeBtn, 5, 5, "Mainmenu"},
        EndButtonCase{"selection_raises_0", &SwimmingPoolController::EndSelectionBtn, 0, 4, "1-Selection"},
        EndButtonCase{"selection_keeps_4", &SwimmingPoolController::EndSelectionBtn, 4, 4, "1-Selection"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pool, RatingOpensTheStorePageOnlyPastTheGrownUpCheck) {
    // The logged line is compared whole, so the link is emptied to make the expected text end at
    // "id=".
    room().rateUsLink.clear();
    room().RateUs();
    h.frames(1);
    EXPECT_TRUE(obj("GatePanel").activeSelf());
    EXPECT_EQ(logged("open link market://details?id="), 0);
    h.answerGrownUpCheck();
    EXPECT_EQ(logged("open link market://details?id="), 1);
    EXPECT_FALSE(obj("GatePanel").activeSelf());
}

}  // namespace
}  // namespace spk::test
