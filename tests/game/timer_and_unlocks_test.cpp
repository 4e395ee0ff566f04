// The optional level timer (in the Bedroom and the pool) and the rewarded-video locks.
#include <gtest/gtest.h>

#include "ads/rewarded_video.h"
#include "flow/timer_script.h"
#include "platform/ads/test_ad_network.h"
#include "game/house.h"
#include "repairs/bedroom/lamp_repair.h"
#include "rooms/swimming_pool.h"
#include "support/harness.h"

namespace spk::test {
namespace {

class InARoom : public ::testing::Test {
protected:
    InARoom() : h(SPARKLE_ASSETS) { h.startGame().ads = &ads; }
    void enter(std::map<std::string, int> settings = {}) {
        for (auto& [k, v] : settings) h.engine().settings().set(k, v);
        h.engine().settings().set("Consent", 1);
        h.engine().loadScene(0);  // the menu brings the advert service
        h.frames(60);
        h.engine().loadScene(2);
    }
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    TestAdNetwork ads;
    Harness h;
};

TEST_F(InARoom, TimerIsOffUnlessTimedPlayIsChosen) {
    enter();
    h.frames(2);
    EXPECT_FALSE(obj("TimerText").activeInHierarchy());
}

TEST_F(InARoom, CountdownToTimeOver) {
    enter({{"TimedPlay", 1}});
    obj("TimerText").script<TimerScript>()->TotalTime = 125;
    h.frames(2);  // the room starts, then the timer's first step
    EXPECT_EQ(obj("TimerText").get<Text>()->text, "2:04");
    auto& timer = *obj("TimerText").script<TimerScript>();
    while (timer.TotalTime >= 1) h.frames(1);
    EXPECT_EQ(obj("TimerText").get<Text>()->text, "0:00");
    EXPECT_FALSE(timer.IsTimeOver);
    h.frames(1);
    EXPECT_TRUE(timer.IsTimeOver);
    EXPECT_EQ(h.engine().timeScale, 0);
    EXPECT_TRUE(obj("StopCollider").get<BoxCollider2D>()->enabled);
    EXPECT_TRUE(obj("TimeOverDialog").activeInHierarchy());
    EXPECT_TRUE(replayOf(RoomId::Bedroom).pending);
    EXPECT_FALSE(obj("PauseBtn").get<Button>()->enabled);
    EXPECT_EQ(obj("TimerText").get<Text>()->text, "0:00");
}

// With the next-room button waiting, the child is never timed out of a room
// already done (and so never kept from having it counted).
TEST_F(InARoom, TheRoomDoneStopsTheClock) {
    enter({{"TimedPlay", 1}});
    h.frames(2);
    auto& timer = *obj("TimerText").script<TimerScript>();
    obj("Bed Room").script<LampRepair>()->BackBtn();  // the lamp mended: the room's end
    ASSERT_TRUE(obj("NextSceenBtn").activeInHierarchy());
    timer.TotalTime = 1.5f;
    h.frames(180);
    EXPECT_FALSE(timer.IsTimeOver);
    EXPECT_FALSE(obj("TimeOverDialog").activeInHierarchy());
    EXPECT_FALSE(replayOf(RoomId::Bedroom).pending);
    EXPECT_EQ(timer.TotalTime, 1.5f);
}

TEST_F(InARoom, PauseStopsTheCountdown) {
    enter({{"TimedPlay", 1}});
    h.frames(2);
    auto& timer = *obj("TimerText").script<TimerScript>();
    obj("Bed Room").script<LampRepair>()->PauseBtn();
    float left = timer.TotalTime;
    h.frames(120);
    EXPECT_EQ(timer.TotalTime, left);
    obj("Bed Room").script<LampRepair>()->ResumeBtn();
    h.frames(60);
    EXPECT_NEAR(timer.TotalTime, left - 1, 0.02f);
}

TEST_F(InARoom, PoolTimeOverWhileTheMoveButtonIsUpFreezesIt) {
    h.engine().settings().set("TimedPlay", 1);
    h.engine().settings().set("Consent", 1);
    h.engine().loadScene(0);
    h.frames(60);
    h.engine().loadScene(5);
    h.frames(2);
    obj("Swimming Pool").script<SwimmingPoolController>()->taskCount = 33;  // the move button comes up
    h.frames(2);
    ASSERT_TRUE(obj("Swimming Pool").script<SwimmingPoolController>()->moveButtonUp);
    ASSERT_TRUE(obj("MoveBtn").get<Button>()->interactable);
    obj("TimerText").script<TimerScript>()->TotalTime = 0.95f;
    h.frames(2);
    EXPECT_TRUE(obj("TimerText").script<TimerScript>()->IsTimeOver);
    EXPECT_FALSE(obj("MoveBtn").get<Button>()->interactable);
    EXPECT_FALSE(obj("next").get<Image>()->enabled);
    EXPECT_FALSE(obj("next").get<SoundSource>()->enabled);
    EXPECT_TRUE(replayOf(RoomId::SwimmingPool).pending);
}

// The locks sit on the lamp shades of the repair's cap panel.
class Unlocks : public InARoom {
protected:
    void open(std::map<std::string, int> settings = {}) {
        enter(settings);
        h.frames(2);
        obj("MiniGame").setActive(true);
        obj("Mini2").setActive(true);
        h.frames(2);
        unlocks = obj("Unlocks").script<RewardedVideoScript>();
        // The back button was already off before any pop-up: it must stay so.
        obj("BackButton").get<Button>()->interactable = false;
        unlocks->VideoAdButtonPressed(0);
        ASSERT_TRUE(obj("VideoPopUp").activeSelf());
        EXPECT_FALSE(obj("PauseBtn").get<Button>()->interactable);
    }
    void expectNavigationAsBefore() {
        EXPECT_TRUE(obj("PauseBtn").get<Button>()->interactable);
        EXPECT_FALSE(obj("BackButton").get<Button>()->interactable);
    }
    bool locked(const char* item) { return !obj(item).get<Button>()->interactable; }
    // The offer's yes, then the check passed by a grown-up.
    void yes() {
        unlocks->YesPressed();
        ASSERT_TRUE(obj("GatePanel").activeSelf());
        EXPECT_FALSE(ads.fullScreenShowing());
        h.answerGrownUpCheck();
    }
    // The lamp repair's shade panel, open with its shades and locks.
    void openShades() {
        enter();
        h.frames(2);
        obj("MiniGame").setActive(true);
        obj("Mini2").setActive(true);
        h.frames(2);
    }
    RewardedVideoScript* unlocks = nullptr;
};

// The pause dialog lies over the repair's shade panel: no shade, lock or tick
// takes a press until play resumes.
TEST_F(Unlocks, PauseCoversTheShadePanel) {
    openShades();
    Engine& e = h.engine();
    auto tap = [&](const char* name) {
        h.down(e.screenToWorld(e.widgetScreenRect(obj(name))->center()));
        h.up();
    };
    Picture before = obj("LAmpCap").get<Sprite>()->picture;
    obj("Bed Room").script<LampRepair>()->PauseBtn();
    tap("CapBtn1");
    tap("Lock1");
    EXPECT_EQ(obj("LAmpCap").get<Sprite>()->picture, before);
    EXPECT_FALSE(obj("VideoPopUp").activeSelf());
    obj("Bed Room").script<LampRepair>()->ResumeBtn();
    h.frames(2);
    tap("CapBtn1");
    EXPECT_NE(obj("LAmpCap").get<Sprite>()->picture, before);
}

// A locked shade answers wherever a finger lands on it, not only on its
// padlock; the free shade beside it keeps its own presses.
TEST_F(Unlocks, TheWholeLockedShadeOffersTheVideo) {
    openShades();
    Engine& e = h.engine();
    Rect shade = *e.widgetScreenRect(obj("CapBtn2"));
    Vec2 padlock = e.widgetScreenRect(obj("Lock1Padlock"))->center();
    // Near each corner (in from the edge by a tenth), the middle, the padlock.
    for (Vec2 f : {Vec2{0.1f, 0.1f}, Vec2{0.9f, 0.1f}, Vec2{0.1f, 0.9f}, Vec2{0.9f, 0.9f}, Vec2{0.5f, 0.5f}}) {
        Vec2 p = shade.min + Vec2{shade.size().x * f.x, shade.size().y * f.y};
        h.down(e.screenToWorld(p));
        h.up();
        EXPECT_TRUE(obj("VideoPopUp").activeSelf()) << f.x << "," << f.y;
        obj("Unlocks").script<RewardedVideoScript>()->NoPressed();
    }
    h.down(e.screenToWorld(padlock));
    h.up();
    EXPECT_TRUE(obj("VideoPopUp").activeSelf());
    obj("Unlocks").script<RewardedVideoScript>()->NoPressed();
    Picture before = obj("LAmpCap").get<Sprite>()->picture;
    h.down(e.screenToWorld(e.widgetScreenRect(obj("CapBtn1"))->center()));
    h.up();
    EXPECT_FALSE(obj("VideoPopUp").activeSelf());
    EXPECT_NE(obj("LAmpCap").get<Sprite>()->picture, before);
}

TEST_F(Unlocks, AChildsYesStartsNoVideo) {
    open();
    unlocks->YesPressed();
    h.tap("GateKey1");  // a digit that is not the answer's
    EXPECT_FALSE(obj("GatePanel").activeSelf());  // closed, quietly
    EXPECT_FALSE(ads.fullScreenShowing());
    EXPECT_TRUE(obj("VideoPopUp").activeSelf());  // the offer stays; "no" still closes it
    EXPECT_TRUE(locked("CapBtn2"));
}

TEST_F(Unlocks, RewardUnlocksForGoodAndOnlyThatShade) {
    open();
    yes();
    ASSERT_TRUE(ads.fullScreenShowing());
    ads.rewardShowing();
    EXPECT_FALSE(obj("Lock1").activeSelf());
    EXPECT_FALSE(locked("CapBtn2"));
    EXPECT_TRUE(locked("CapBtn3"));
    EXPECT_EQ(h.engine().settings().get("CapBtn2"), 1);
    EXPECT_FALSE(obj("VideoPopUp").activeSelf());
    expectNavigationAsBefore();
    // Still unlocked when the room is played again.
    h.engine().loadScene(2);
    h.frames(2);
    obj("MiniGame").setActive(true);
    obj("Mini2").setActive(true);
    EXPECT_FALSE(obj("Lock1").activeSelf());
    EXPECT_FALSE(locked("CapBtn2"));
}

TEST_F(Unlocks, WithoutNetworkNoVideoIsAsked) {
    open();
    h.engine().networkReachable = false;
    yes();
    EXPECT_FALSE(ads.fullScreenShowing());
    EXPECT_TRUE(obj("NoInternetPopUp").activeSelf());
    unlocks->OKButtonPressed();
    EXPECT_TRUE(locked("CapBtn2"));
    expectNavigationAsBefore();
}

TEST_F(Unlocks, NoClosesAndGivesEverythingBack) {
    open();
    unlocks->NoPressed();
    EXPECT_FALSE(obj("VideoPopUp").activeSelf());
    EXPECT_TRUE(obj("Lock1").get<Button>()->interactable);
    expectNavigationAsBefore();
}

TEST_F(Unlocks, NoVideoAvailableSaysSo) {
    ads.mode = TestAdNetwork::Mode::NoFill;
    open();
    yes();
    EXPECT_TRUE(obj("RewardedVideoNotAvailablePopUp").activeSelf());
    unlocks->OKBtn();
    EXPECT_TRUE(locked("CapBtn2"));
    expectNavigationAsBefore();
}

TEST_F(Unlocks, VideoClosedEarlyKeepsThePopUp) {
    open();
    yes();
    ads.closeShowing();
    EXPECT_TRUE(obj("VideoPopUp").activeSelf());
    EXPECT_TRUE(locked("CapBtn2"));
}

TEST_F(Unlocks, AStoredValueOtherThanZeroOrOneLeavesTheContent) {
    enter({{"CapBtn2", 7}, {"CapBtn3", 1}});
    h.frames(2);
    EXPECT_TRUE(obj("Lock1").activeSelf());   // as the content has it
    EXPECT_TRUE(locked("CapBtn2"));
    EXPECT_FALSE(obj("Lock2").activeSelf());  // unlocked earlier
    EXPECT_FALSE(locked("CapBtn3"));
}

}  // namespace
}  // namespace spk::test
