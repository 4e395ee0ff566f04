// The Living Room's edges: the television that opens under a resting pointer,
// two frames straightened by one press across the total, the screw bar, the
// chips, the soldering points, the back's wobble, the back's return by either
// operation, the repair's own view and the next-level step with its advert.
#include <gtest/gtest.h>

#include "game/decorative_motion.h"
#include "game/game_manager.h"
#include "platform/ads/test_ad_network.h"
#include "repairs/bedroom/lamp_repair.h"
#include "repairs/living_room/tv_repair.h"
#include "repairs/living_room/tv_tools.h"
#include "rooms/living_room.h"
#include "support/harness.h"

namespace spk::test {
namespace {

class LivingRoom : public ::testing::Test {
protected:
    LivingRoom() : h(SPARKLE_ASSETS) {
        Engine& e = h.startGame();
        e.ads = &ads;
        GameManager::mobAdsInitialized = GameManager::isBannerHide = false;
        e.settings().set("Consent", 1);  // not a first launch
        e.loadScene(0);  // the menu brings the advert service, which loads an interstitial
        h.frames(60);
        e.loadScene(4);
        h.frames(2);
    }
    GameObject& obj(const std::string& name) { return *h.engine().find(name); }
    Vec2 at(const std::string& name) { return obj(name).position().xy(); }
    LivingRoomController& room() { return *obj("Living Room").script<LivingRoomController>(); }
    TvRepair& game() { return *obj("MiniGame").script<TvRepair>(); }
    bool collider(const std::string& name) {
        auto* c = obj(name).get<BoxCollider2D>();
        return c && c->live();
    }

    // The cleaning is done and the pointer comes over the armed set.
    void openRepair() {
        room().taskCount = 39;
        h.frames(1);
        h.moveTo(at("Tv"));
        ASSERT_TRUE(obj("MiniGame").activeSelf());
        h.frames(1);
    }
    void screwsOut(int n) {
        for (int i = 0; i < n; ++i) game().ScrewOpen();
    }
    void tap(Vec2 p) {
        h.down(p);
        h.up();
    }
    TestAdNetwork ads;
    Harness h;
};

class LivingRoomTelevision : public LivingRoom, public ::testing::WithParamInterface<bool> {};

TEST_P(LivingRoomTelevision, OpensUnderARestingPointerWithoutAPress) {
    bool paused = GetParam();
    h.moveTo(at("Tv"));  // resting over the set, never pressed
    h.frames(10);
    EXPECT_FALSE(obj("MiniGame").activeSelf());  // not armed yet
    if (paused) room().PauseBtn();
    room().taskCount = 38;
    room().TaskIncrement();  // the 39th task
    int frames = 0;
    while (!obj("MiniGame").activeSelf() && frames < 5) h.frames(1), ++frames;
    EXPECT_LE(frames, 2);
    EXPECT_TRUE(obj("MiniGame").activeSelf());
    EXPECT_EQ(room().taskCount, 40);
    EXPECT_FALSE(collider("Tv"));
    EXPECT_FALSE(obj("CrackPointing").get<Sprite>()->enabled);
    EXPECT_EQ(h.engine().timeScale, paused ? 0.0f : 1.0f);
    h.frames(30);
    EXPECT_EQ(room().taskCount, 40);  // it opened once
}

INSTANTIATE_TEST_SUITE_P(RunningAndPaused, LivingRoomTelevision, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "paused" : "running"; });

TEST_F(LivingRoom, OnePressOnTwoOverlappingFramesCountsBothAndStillEndsTheCleaning) {
    Rect a = obj("Frame1").get<BoxCollider2D>()->worldBounds();
    Rect b = obj("Frame2").get<BoxCollider2D>()->worldBounds();
    Rect both{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)}, {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    ASSERT_LT(both.min.x, both.max.x);
    ASSERT_LT(both.min.y, both.max.y);
    room().taskCount = 38;
    h.frames(1);
    tap(both.center());
    EXPECT_EQ(room().taskCount, 40);  // 38 to 40 in one frame: 39 is never seen
    for (const char* f : {"Frame1", "Frame2"}) {
        EXPECT_FALSE(collider(f)) << f;
        EXPECT_FALSE(obj(f).get<Animator>()->enabled) << f;
        EXPECT_EQ(obj(f).get<Sprite>()->color, (Color{1, 1, 1, 1})) << f;
    }
    EXPECT_TRUE(collider("Frame3"));
    EXPECT_TRUE(collider("Tv"));
    EXPECT_TRUE(obj("CrackPointing").get<Sprite>()->enabled);
    int taskSound = obj("TaskSound").get<SoundSource>()->voice;
    EXPECT_GE(taskSound, 0);
    h.frames(75);  // 0.2 s delay and a 1 s slide
    EXPECT_FALSE(obj("TaskBar").activeSelf());
    EXPECT_EQ(obj("TaskSound").get<SoundSource>()->voice, taskSound);  // played once
    EXPECT_NEAR(obj("Frame1").localEuler.z, 0, 1e-3);
    EXPECT_NEAR(obj("Frame2").localEuler.z, 0, 1e-3);
    tap(both.center());  // straightened frames take no second count
    EXPECT_EQ(room().taskCount, 40);
}

// Turning a screw head: every second frame of real turning grows the bar.
TEST_F(LivingRoom, ScrewBarGrowsThirtyEightTimesAndTheThirtyNinthChangeFinishes) {
    openRepair();
    h.down(at("screw driver"));
    h.moveTo(at("ScrewDTop") + Vec2{0, 1.06f});  // its tip on the head
    h.up();
    ASSERT_NE(obj("ScrewDTop").script<TvScrewTurn>(), nullptr);
    Vec2 centre = at("ScrewDTop");
    h.down(centre + Vec2{0.5f, 0});
    h.frames(60);  // held still: nothing fills
    Sprite& bar = *obj("InLayer").get<Sprite>();
    EXPECT_EQ(bar.size.y, 0);
    int growths = 0;
    float last = 0, angle = 0;
    for (int frame = 0; frame < 300 && game().ScrewCount == 0; ++frame) {
        angle -= 0.2f;  // either way round fills it
        h.moveTo(centre + Vec2{std::cos(angle), std::sin(angle)} * 0.5f);
        if (bar.size.y > last) ++growths, last = bar.size.y;
    }
    EXPECT_EQ(growths, 38);
    EXPECT_NEAR(last, 0.05f * 38, 1e-4);
    EXPECT_EQ(game().ScrewCount, 1);
    EXPECT_EQ(bar.size.y, 0);  // emptied for the next screw
    EXPECT_EQ(obj("ScrewDTop").script<TvScrewTurn>(), nullptr);
    EXPECT_TRUE(obj("SpongEndSound").get<SoundSource>()->isPlaying());
    EXPECT_EQ(obj("Screw1").localScale, (Vec3{1.35f, 1.35f, 0}));
    EXPECT_EQ(obj("Screw1").get<RigidBody2D>()->gravityScale, 0.75f);
    EXPECT_NE(obj("screw driver").script<TvToolDrag>(), nullptr);  // ready for the next one
}

TEST_F(LivingRoom, DamagedChipsAnswerOnlyOnceTheFourthScrewIsOut) {
    openRepair();
    screwsOut(3);
    std::vector<float> heights;
    for (int i = 1; i <= 3; ++i) {
        std::string chip = "damagedChip" + std::to_string(i);
        heights.push_back(at(chip).y);
        tap(at(chip));
    }
    h.frames(90);
    EXPECT_EQ(game().damageCount, 0);
    for (int i = 1; i <= 3; ++i) {
        std::string chip = "damagedChip" + std::to_string(i);
        EXPECT_EQ(at(chip).y, heights[i - 1]) << chip;
        EXPECT_TRUE(obj(chip).get<Animator>()->enabled) << chip;
    }
    screwsOut(1);
    EXPECT_EQ(obj("TvBack").get<RigidBody2D>()->gravityScale, 0.55f);
    EXPECT_FALSE(obj("screw driver btn").get<Image>()->enabled);
    tap(at("damagedChip2"));
    tap(at("damagedChip2"));  // the same chip twice counts once
    EXPECT_EQ(game().damageCount, 1);
    tap(at("damagedChip1"));
    tap(at("damagedChip3"));
    EXPECT_EQ(game().damageCount, 3);
    EXPECT_EQ(game().ChipCount, 1);
    h.frames(90);
    EXPECT_NEAR(at("damagedChip2").y, -3.5f, 1e-3);
    EXPECT_GT(at("Chip1").x, 5);  // still waiting out its 1.7 s
    h.frames(90);
    EXPECT_NEAR(at("Chip1").x, 4.24f, 1e-3);
    EXPECT_NE(obj("Chip1").script<TvToolDrag>(), nullptr);
    EXPECT_TRUE(obj("Chip1").script<ButtonEffect1>()->enabled);
}

struct Soldering {
    int chip;
    Vec2 point;  // where the gun solders this chip
    Vec2 other;  // another chip's point, which does nothing now
};

class LivingRoomSoldering : public LivingRoom, public ::testing::WithParamInterface<Soldering> {};

TEST_P(LivingRoomSoldering, GunSoldersOnlyAtTheCurrentChipsPointWithinPointThree) {
    const Soldering& s = GetParam();
    openRepair();
    GameObject& gun = obj("soldering gun");
    gun.setPosition({7.97f, 0.48f, 0});
    game().ChipCount = s.chip;
    h.engine().addScript<TvToolDrag>(gun);
    h.frames(1);
    h.down(gun.position().xy());
    for (Vec2 miss : {s.other, s.point + Vec2{0.31f, 0}, s.point + Vec2{0, -0.31f}}) {
        h.moveTo(miss);
        EXPECT_NE(gun.script<TvToolDrag>(), nullptr) << miss.x << "," << miss.y;
    }
    h.moveTo(s.point + Vec2{-0.29f, 0});
    EXPECT_EQ(gun.script<TvToolDrag>(), nullptr);
    h.up();
    auto* anim = gun.get<Animator>();
    EXPECT_TRUE(anim->enabled);
    EXPECT_EQ(anim->state, "SoldAnim" + std::to_string(s.chip));
    if (s.chip < 3) {
        EXPECT_EQ(game().ChipCount, s.chip + 1);  // the next chip is on its way
    } else {
        EXPECT_EQ(game().ChipCount, 3);
        EXPECT_NEAR(at("TvBack").x, -8.7f, 1e-4);  // the back comes
    }
}

INSTANTIATE_TEST_SUITE_P(EachChip, LivingRoomSoldering,
                         ::testing::Values(Soldering{1, {5.194f, 0.842f}, {1.37f, 0.2f}},
                                           Soldering{2, {1.37f, 0.2f}, {6.78f, 0.16f}},
                                           Soldering{3, {6.78f, 0.16f}, {5.194f, 0.842f}}),
                         [](const auto& info) { return "chip" + std::to_string(info.param.chip); });

TEST_F(LivingRoom, BackStopsWobblingForGoodAtItsPress) {
    openRepair();
    game().TvBackReturn();
    h.frames(170);  // 1.7 s, a 1 s slide, and the wobble under way
    GameObject& back = obj("TvBack");
    ASSERT_NEAR(at("TvBack").x, -1.9f, 1e-3);
    ASSERT_NE(back.script<TvToolDrag>(), nullptr);
    EXPECT_NE(back.localEuler.z, 0);
    h.down(at("TvBack") + Vec2{2, 0});  // its visible edge
    EXPECT_EQ(back.localEuler.z, 0);
    h.moveTo(at("TvBackShadow") + Vec2{3, 1.5f});  // well short of its outline
    h.up();
    h.frames(60);
    EXPECT_NEAR(at("TvBack").x, -1.9f, 1e-3);
    EXPECT_NEAR(at("TvBack").y, -3.0f, 1e-3);
    EXPECT_EQ(back.localEuler.z, 0);
    EXPECT_FALSE(h.engine().tweens().running(back.id()));  // no wobble left waiting to resume
    EXPECT_NE(back.script<TvToolDrag>(), nullptr);  // it can be taken again
}

class LivingRoomBackReturn : public LivingRoom, public ::testing::WithParamInterface<const char*> {};

TEST_P(LivingRoomBackReturn, BringsTheBackAndReadiesTheScrewsTheSameWay) {
    openRepair();
    screwsOut(4);
    h.frames(60);  // the screws and the back are falling
    ASSERT_LT(at("TvBack").y, -1);
    ASSERT_TRUE(game().call(GetParam()));
    EXPECT_NEAR(at("TvBack").x, -8.7f, 1e-4);
    for (int k = 1; k <= 4; ++k) {
        GameObject& screw = obj("Screw" + std::to_string(k));
        EXPECT_EQ(screw.localPosition, game().ScrewsPosition.at(k)) << k;
        EXPECT_EQ(screw.get<RigidBody2D>(), nullptr) << k;
    }
    h.frames(100);
    EXPECT_FALSE(game().ScrewTight);  // only once the back has arrived
    h.frames(70);
    EXPECT_NEAR(at("TvBack").x, -1.9f, 1e-3);
    EXPECT_NEAR(at("TvBack").y, -3.0f, 1e-3);
    EXPECT_NE(obj("TvBack").script<TvToolDrag>(), nullptr);
    EXPECT_TRUE(obj("TvBack").script<ButtonEffect1>()->enabled);
    EXPECT_TRUE(game().ScrewTight);
    EXPECT_EQ(game().ScrewCount, 0);
    EXPECT_FALSE(obj("ArowInd").get<Sprite>()->flipX);
    EXPECT_EQ(obj("ArowInd").get<Animator>()->state, "RotatingInd Anim2");
    EXPECT_EQ(obj("ScrewDTop").position(), game().ScrewTopVPosition.at(0));
    EXPECT_EQ(obj("Bar").position(), game().BarPosition.at(0));
}

INSTANTIATE_TEST_SUITE_P(EitherOperation, LivingRoomBackReturn, ::testing::Values("TvBackReturn", "BtnLidIn"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LivingRoom, RepairHasItsOwnViewAndGivesTheRoomItsViewBackAtTheEnd) {
    Camera before = h.engine().camera();
    openRepair();
    EXPECT_EQ(h.engine().camera().size, game().ViewSize);
    EXPECT_EQ(h.engine().camera().position, game().ViewPosition);
    // Switched off and on again, it starts afresh in the same view.
    game().ScrewTight = true;
    game().ScrewCount = 3;
    game().ChipCount = 2;
    obj("MiniGame").setActive(false);
    h.frames(2);
    obj("MiniGame").setActive(true);
    h.frames(1);
    EXPECT_FALSE(game().ScrewTight);
    EXPECT_EQ(game().ScrewCount, 0);
    EXPECT_EQ(game().ChipCount, 0);
    EXPECT_EQ(h.engine().camera().size, game().ViewSize);
    game().MiniGameEnd();
    EXPECT_FALSE(obj("MiniGame").activeSelf());
    EXPECT_EQ(h.engine().camera().size, before.size);
    EXPECT_EQ(h.engine().camera().position, before.position);
    EXPECT_TRUE(obj("TvImage").get<Sprite>()->enabled);
    EXPECT_TRUE(obj("NextSceenBtn").activeSelf());
    EXPECT_FALSE(obj("EndSceenSound").get<SoundSource>()->enabled);
}

struct Lock {
    int before, after;
};

class LivingRoomNextLevel : public LivingRoom, public ::testing::WithParamInterface<Lock> {};

TEST_P(LivingRoomNextLevel, RaisesLockLevelToThreeShowsAnAdvertAndGoesToTheSelection) {
    h.engine().settings().set("LockLevel", GetParam().before);
    ASSERT_FALSE(ads.fullScreenShowing());
    room().NextBtn();
    EXPECT_TRUE(ads.fullScreenShowing());
    h.frames(1);
    EXPECT_EQ(h.engine().scene().name, "1-Selection");
    EXPECT_EQ(h.engine().settings().get("LockLevel"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, LivingRoomNextLevel, ::testing::Values(Lock{0, 3}, Lock{2, 3}, Lock{3, 3}, Lock{4, 4}));

}  // namespace
}  // namespace spk::test
