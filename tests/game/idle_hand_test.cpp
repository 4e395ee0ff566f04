// The idle hand in every room and repair: after six quiet seconds it shows,
// inside the view, the next step of what is there; a touch hides it; under a
// pause it stays away.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/idle_hand.h"
#include "platform/log.h"
#include "interaction/room_link.h"
#include "rooms/room_controller.h"
#include "support/harness.h"

namespace spk::test {
namespace {

struct Stage {
    const char* name;
    int scene;
    const char* entry;  // the repair's entry to open ("": the cleaning itself)
    int tasks;          // the count the room is brought to first (0: as it starts)
    const char* near;   // the object the hand's step starts or ends at
    const char* gone;   // an earlier stage's object, put away as play leaves it ("": none)
};

const Stage kStages[] = {
    {"bedroom", 2, "", 0, "", ""},
    {"lamp", 2, "CAP2", 35, "screw driver", ""},
    {"washroom", 3, "", 0, "", ""},
    {"wall", 3, "CrackBtn", 35, "DamageBrick1", ""},
    {"living_room", 4, "", 0, "", ""},
    {"television", 4, "Tv", 39, "screw driver", ""},
    {"pool", 5, "", 0, "", ""},
    {"water_change", 5, "", 33, "MoveBtn", ""},
    {"tiles", 5, "tilecrack", 35, "Hammer", "MoveBtn"},
};

class IdleHandIn : public ::testing::TestWithParam<Stage> {
protected:
    IdleHandIn() : h(SPARKLE_ASSETS) {}
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    IdleHand& hand() { return *obj("IdleHand").script<IdleHand>(); }

    // The room as a child leaves it once its cleaning is done: nothing of
    // the cleaning answers any more, and the count is where the stage needs it.
    void reach(const Stage& s) {
        Engine& e = h.engine();
        e.scene().walk([&](GameObject& o) {
            for (Script* script : o.scripts())
                if (dynamic_cast<FamilyScript*>(script)) o.remove(*script);
        });
        for (const char* crooked : {"Frame1", "Frame2", "Frame3", "Frame4", "MirrorBtn", "RackDoor1"})
            if (GameObject* o = e.find(crooked))
                if (auto* c = o->get<BoxCollider2D>()) c->enabled = false;
        auto& room = *obj(roomInScene(s.scene)->controller).script<RoomController>();
        room.taskCount = s.tasks;
        h.frames(2);
        if (*s.gone) obj(s.gone).setActive(false);
        if (*s.entry) {
            h.down(obj(s.entry).position().xy());
            h.up();
        }
        h.frames(2);
    }
    Harness h;
};

TEST_P(IdleHandIn, ShowsTheNextStepInViewAfterSixQuietSecondsAndHidesAtATouch) {
    const Stage& s = GetParam();
    h.startGame().loadScene(s.scene);
    h.frames(2);
    if (s.tasks) reach(s);
    h.frames(5 * 60);
    EXPECT_FALSE(hand().showing()) << "before six quiet seconds";
    h.frames(75);
    ASSERT_TRUE(hand().showing());
    auto drawn = h.engine().drawnRect(obj("IdleHand"));
    ASSERT_TRUE(drawn);
    Vec2 screen = h.engine().screenSize();
    EXPECT_TRUE(drawn->min.x >= 0 && drawn->min.y >= 0 && drawn->max.x <= screen.x && drawn->max.y <= screen.y)
        << "the hand is drawn at " << drawn->min.x << "," << drawn->min.y << " .. " << drawn->max.x << ","
        << drawn->max.y;
    if (*s.near) {
        Vec2 thing = h.engine().drawnWorld(obj(s.near));
        const NextStep& step = *hand().step();
        float off = std::min((step.from - thing).length(), (step.to - thing).length());
        EXPECT_LT(off, 1.0f) << "the step runs from " << step.from.x << "," << step.from.y << " to " << step.to.x
                             << "," << step.to.y << ", away from " << s.near;
    }
    h.down(h.engine().screenToWorld({2, 2}));
    EXPECT_FALSE(hand().showing());
    h.up();
}

// A finger copying the hand goes down on what takes a press at the step's
// point, and keeps its grip as it carries: the thing ends where it goes.
TEST_P(IdleHandIn, CopiedItTouchesTheThingAndCarriesItToItsPlace) {
    const Stage& s = GetParam();
    h.startGame().loadScene(s.scene);
    h.frames(2);
    if (s.tasks) reach(s);
    h.frames(6 * 60 + 15);
    ASSERT_TRUE(hand().showing());
    Engine& e = h.engine();
    const NextStep step = *hand().step();
    const FingerStroke stroke = *IdleHand::shownIn(e);
    if (step.motion != NextStep::Motion::Turn) {
        const GameObject* thing = e.pressedAt(e.worldToScreen(step.from));
        ASSERT_TRUE(thing);
        EXPECT_EQ(e.pressedAt(e.worldToScreen(stroke.at(0))), thing) << "the finger misses " << thing->name();
    }
    if (step.motion == NextStep::Motion::Carry) {
        Vec2 moved = stroke.at(stroke.seconds) - stroke.at(0), wanted = step.to - step.from;
        EXPECT_LT((moved - wanted).length(), 0.01f)
            << "carried by " << moved.x << "," << moved.y << " for " << wanted.x << "," << wanted.y;
    }
}

TEST_P(IdleHandIn, StaysAwayUnderThePause) {
    const Stage& s = GetParam();
    h.startGame().loadScene(s.scene);
    h.frames(2);
    obj(roomInScene(s.scene)->controller).script<RoomController>()->PauseBtn();
    h.frames(8 * 60);
    EXPECT_FALSE(hand().showing());
}

// Copying the hand: a stage entered and the hand waited for.
class IdleHandCopied : public IdleHandIn {
protected:
    void shown(const char* name) {
        const Stage& s = *std::find_if(std::begin(kStages), std::end(kStages),
                                       [&](const Stage& st) { return std::string(st.name) == name; });
        h.startGame().loadScene(s.scene);
        h.frames(2);
        reach(s);
        waitForHand();
    }
    void waitForHand() {
        for (int i = 0; i < 8 * 60 && !hand().showing(); ++i) h.frames(1);
        ASSERT_TRUE(hand().showing());
    }
    // The screwdriver engages by its tip: the hand brings the tip onto the
    // screw head, so a finger copying the hand's carry engages the screw.
    void screwdriverTipFirst(const char* stage) {
        shown(stage);
        const NextStep step = *hand().step();
        ASSERT_EQ(step.motion, NextStep::Motion::Carry);
        Log::clear();
        h.down(step.from);
        for (int i = 1; i <= 20; ++i) h.moveTo(step.from + (step.to - step.from) * (i / 20.0f));
        h.up();
        EXPECT_TRUE(std::ranges::any_of(Log::lines(), [](const Log::Line& l) { return l.text == "ScrewPosition"; }))
            << "the screw was not engaged";
    }
};

// The pool's truck comes while its button is held: the hand holds the
// button and the voice says so, and a finger copying it (down where it
// presses, for as long as it stays down) brings the truck on.
TEST_F(IdleHandCopied, HoldsTheWaterChangesButton) {
    shown("water_change");
    EXPECT_EQ(hand().step()->motion, NextStep::Motion::Hold);
    EXPECT_EQ(obj("IdleHand").get<SoundSource>()->clip.path, "audio/prompt_hold.ogg");
    const Vec2 press = obj("IdleHand").position().xy();  // the fingertip, pressed
    const float before = obj("PumpTruck").position().x;
    h.down(press);
    h.frames(114);  // as long as the hand stays down: 1.9 s
    h.up();
    EXPECT_GT(std::abs(obj("PumpTruck").position().x - before), 1.0f) << "the truck hardly moved";
}

TEST_F(IdleHandCopied, TheLampsScrewdriverTipFirst) { screwdriverTipFirst("lamp"); }
TEST_F(IdleHandCopied, TheTelevisionsScrewdriverTipFirst) { screwdriverTipFirst("television"); }

// Past the wall's damaged bricks the tools come in one by one; the hand
// offers what is in the view (the pipe to carry), never a tool still
// waiting off the screen.
TEST_F(IdleHandCopied, OnlyWhatIsInTheView) {
    shown("wall");
    for (const char* brick : {"DamageBrick1", "DamageBrick2"}) {
        h.frames(60);
        h.down(obj(brick).position().xy());
        h.up();
    }
    h.frames(3 * 60);
    waitForHand();
    Engine& e = h.engine();
    for (Vec2 p : {hand().step()->from, hand().step()->to})
        EXPECT_TRUE(e.view().contains(e.worldToScreen(p))) << "a step at " << e.worldToScreen(p).x << "," << e.worldToScreen(p).y;
}

// A carry waits on the thing a moment before it moves, so a finger can catch it.
TEST_F(IdleHandCopied, PausingOnTheThingFirst) {
    shown("lamp");
    ASSERT_EQ(hand().step()->motion, NextStep::Motion::Carry);
    const Vec2 start = obj("IdleHand").position().xy();
    h.frames(24);  // 0.4 s
    EXPECT_EQ(obj("IdleHand").position().xy(), start);
    h.frames(36);
    EXPECT_NE(obj("IdleHand").position().xy(), start);
}

// The finger touches the thing it shows, on its lower right, and the hand,
// lying below and right of it, leaves most of the thing in sight; the ring
// lies where the finger touches.
TEST(IdleHand, TouchesTheTargetAndLeavesItInSight) {
    Harness h(SPARKLE_ASSETS);
    Engine& e = h.startGame();
    e.loadScene(2);
    h.frames(2 + 6 * 60 + 15);
    auto& hand = *e.find("IdleHand")->script<IdleHand>();
    ASSERT_TRUE(hand.showing());
    ASSERT_EQ(hand.step()->motion, NextStep::Motion::Tap);
    GameObject* target = nullptr;
    for (const char* name : {"Frame1", "Frame2"})
        if (e.drawnRect(*e.find(name))->contains(e.worldToScreen(hand.step()->from))) target = e.find(name);
    ASSERT_TRUE(target);
    Rect thing = *e.drawnRect(*target), glove = *e.drawnRect(*e.find("IdleHand"));
    Vec2 tip = e.worldToScreen(e.find("IdleHand")->position().xy());
    Vec2 ring = e.worldToScreen(e.find("HandRing")->position().xy());
    EXPECT_TRUE(thing.contains(tip));
    EXPECT_GT(tip.x, thing.center().x);
    EXPECT_GT(tip.y, thing.center().y);  // screen y runs down
    EXPECT_LT((ring - e.worldToScreen(hand.step()->from)).length(), thing.size().length());
    Vec2 covered{std::min(thing.max.x, glove.max.x) - std::max(thing.min.x, glove.min.x),
                 std::min(thing.max.y, glove.max.y) - std::max(thing.min.y, glove.min.y)};
    EXPECT_LT(covered.x * covered.y, 0.25f * thing.size().x * thing.size().y);
}

INSTANTIATE_TEST_SUITE_P(Stages, IdleHandIn, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spk::test
