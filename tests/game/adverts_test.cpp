// The advert service and the menu's privacy step over the test ad network.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ads/mob_ads_network.h"
#include "game/game_manager.h"
#include "register_game.h"
#include "platform/ads/test_ad_network.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "support/harness.h"

namespace spk::test {
namespace {

class Adverts : public ::testing::Test {
protected:
    Adverts() : h(SPARKLE_ASSETS) {
        h.startGame().ads = &ads;
        GameManager::mobAdsInitialized = GameManager::isBannerHide = false;
    }
    void load(int scene, int frames = 60) {
        h.engine().loadScene(scene);
        h.frames(frames);
    }
    float volumeOf(const std::string& name) { return h.engine().find(name)->get<SoundSource>()->volume; }
    TestAdNetwork ads;
    Harness h;
};

TEST_F(Adverts, FirstLaunchMutesAllButMusicAndSoundPlayerThenRestoresAtHalf) {
    load(0, 70);  // the pop-up opens after a second
    ASSERT_TRUE(h.engine().find("personalizeObjectPopUp")->activeSelf());
    EXPECT_EQ(volumeOf("Hit_03"), 0);
    EXPECT_EQ(volumeOf("BGMusic"), 0.6f);
    EXPECT_EQ(h.engine().timeScale, 0);
    h.engine().find("Effects")->scriptByClass("UIEffectAndAdsScript")->call("PrivacyPolicyPopUpButtonPressed");
    EXPECT_EQ(volumeOf("Hit_03"), 0.5f);
    EXPECT_EQ(h.engine().settings().get("Consent"), 1);
    EXPECT_TRUE(h.engine().settings().has("ConsentSet"));
    EXPECT_EQ(h.engine().settings().get("ConsentSet"), 0);  // what every request is: not personalised
    EXPECT_FALSE(ads.consent());
}

// Nothing is asked of the advert network until the first-launch note is
// answered; a yes stored by an earlier version is not passed on.
TEST_F(Adverts, FirstLaunchAsksForNoAdvertBeforeTheNoteIsAnswered) {
    h.engine().settings().set("ConsentSet", 1);
    size_t from = Log::lines().size();
    load(0, 600);
    auto requests = [&] {
        int n = 0;
        for (size_t i = from; i < Log::lines().size(); ++i) n += Log::lines()[i].text.starts_with("ad request");
        return n;
    };
    EXPECT_EQ(requests(), 0);
    h.engine().find("Effects")->scriptByClass("UIEffectAndAdsScript")->call("PrivacyPolicyPopUpButtonPressed");
    h.frames(60);
    EXPECT_EQ(requests(), 3);  // interstitial, banner, rewarded video
    EXPECT_FALSE(ads.consent());
    EXPECT_EQ(h.engine().settings().get("ConsentSet"), 0);
}

// The pacing's rules, on game time: the last advert's opening, the latest
// celebration's start, and now.
TEST(AdPacingRules, WhenAFullScreenAdvertMayOpen) {
    struct Case {
        const char* name;
        double lastAdvert, celebration, now;
        const char* refusal;
    };
    const char* soon = "too soon after the last advert";
    const char* party = "a celebration is on";
    for (auto c : {
             Case{"the first advert of a run", AdPacing::kNever, AdPacing::kNever, 3, nullptr},
             Case{"one second short of two minutes", 100, AdPacing::kNever, 219, soon},
             Case{"two minutes after the last", 100, AdPacing::kNever, 220, nullptr},
             Case{"in the frame a celebration starts", AdPacing::kNever, 300, 300, party},
             Case{"a celebration's last second of quiet", AdPacing::kNever, 300, 304.9, party},
             Case{"five seconds after it started", AdPacing::kNever, 300, 305, nullptr},
             Case{"too soon, and a celebration too", 250, 300, 301, soon},
         }) {
        AdPacing p{.lastAdvert = c.lastAdvert};
        const char* got = p.holdsBack(c.now, c.celebration);
        EXPECT_STREQ(got ? got : "", c.refusal ? c.refusal : "") << c.name;
    }
}

TEST_F(Adverts, AnInterstitialTooSoonIsSkippedNotKept) {
    h.engine().settings().set("Consent", 1);
    load(0);
    MobAdsNetwork::instance->ShowInterstitial();
    ASSERT_TRUE(ads.fullScreenShowing());
    h.frames(60 * TestAdNetwork::kCloseSeconds + 1);
    EXPECT_FALSE(ads.fullScreenShowing());  // it closed by itself
    h.frames(60 * 60);
    MobAdsNetwork::instance->ShowInterstitial();
    EXPECT_FALSE(ads.fullScreenShowing());
    EXPECT_EQ(Log::lines().back().text, "Interstitial skipped: too soon after the last advert");
    h.frames(60 * 61);  // two minutes of play since it opened (its own seconds did not count); nothing was kept
    EXPECT_FALSE(ads.fullScreenShowing());
    MobAdsNetwork::instance->ShowInterstitial();
    EXPECT_TRUE(ads.fullScreenShowing());
}

// The banner stays away from every dialog and grown-up screen.
TEST_F(Adverts, NoBannerOverADialog) {
    h.engine().settings().set("Consent", 1);
    load(0);
    ASSERT_TRUE(ads.bannerVisible());
    for (const char* dialog : {"GatePanel", "GrownUpsPanel", "PolicyImage", "ExitBox", "personalizeObjectPopUp"}) {
        h.engine().find(dialog)->setActive(true);
        h.frames(1);
        EXPECT_FALSE(ads.bannerVisible()) << dialog;
        h.engine().find(dialog)->setActive(false);
        h.frames(1);
        EXPECT_TRUE(ads.bannerVisible()) << dialog;
    }
}

TEST_F(Adverts, SecondVisitToTheMenuBringsNoSecondServiceOrMusic) {
    h.engine().settings().set("Consent", 1);
    load(0);
    MobAdsNetwork* service = MobAdsNetwork::instance;
    load(1);
    load(0);
    EXPECT_EQ(MobAdsNetwork::instance, service);
    EXPECT_EQ(h.engine().findAll("BGMusic").size(), 1u);
    EXPECT_EQ(h.engine().findAll("AdsService").size(), 1u);
}

TEST_F(Adverts, BannerHiddenInARoomAndShownAgainInTheSelection) {
    h.engine().settings().set("Consent", 1);
    load(0);
    EXPECT_TRUE(ads.bannerVisible());
    load(2);
    EXPECT_FALSE(ads.bannerVisible());
    load(1);
    EXPECT_TRUE(ads.bannerVisible());
}

TEST_F(Adverts, RewardedVideoOutcomes) {
    h.engine().settings().set("Consent", 1);
    load(0);
    int success = 0, fail = 0;
    auto request = [&] { MobAdsNetwork::instance->ShowRewardedAd([&] { ++success; }, [&] { ++fail; }); };
    request();  // loaded: it shows
    ASSERT_TRUE(ads.fullScreenShowing());
    ads.rewardShowing();
    EXPECT_EQ(success, 1);
    request();  // the next one is still loading: it fails at once
    EXPECT_EQ(fail, 1);
    h.frames(60);
    request();
    ads.closeShowing();  // closed early: neither handler
    EXPECT_EQ(success + fail, 2);
    h.frames(60);
    ads.mode = TestAdNetwork::Mode::FailShow;
    request();
    EXPECT_EQ(fail, 2);
}

TEST_F(Adverts, NoServiceWithoutNetworkAndRewardedFailsAtOnce) {
    h.engine().settings().set("Consent", 1);
    h.engine().networkReachable = ads.reachable = false;
    load(0);
    EXPECT_FALSE(GameManager::mobAdsInitialized);
    int fail = 0;
    MobAdsNetwork::instance->ShowRewardedAd([] {}, [&] { ++fail; });
    EXPECT_EQ(fail, 1);
}

// Seconds of game time between the interstitial requests logged from now on.
std::vector<float> requestGaps(const std::vector<Log::Line>& lines, size_t from) {
    std::vector<float> gaps;
    std::optional<uint64_t> last;
    for (size_t i = from; i < lines.size(); ++i) {
        if (!lines[i].text.starts_with("ad request interstitial")) continue;
        if (last) gaps.push_back(std::round(float(lines[i].frame - *last) / 6) / 10);  // to 0.1 s
        last = lines[i].frame;
    }
    return gaps;
}

TEST_F(Adverts, FailedLoadsBackOffToAMinuteAndASuccessStartsOver) {
    h.engine().settings().set("Consent", 1);
    ads.mode = TestAdNetwork::Mode::NoFill;
    load(0, 1);
    h.frames(60 * 200);
    // Each wait is the back-off plus the network's 0.2 s to say no.
    EXPECT_EQ(requestGaps(Log::lines(), 0), (std::vector<float>{1.2f, 2.2f, 4.2f, 8.2f, 16.2f, 32.2f, 60.2f, 60.2f}));
    ads.mode = TestAdNetwork::Mode::Fill;
    h.frames(60 * 61);  // the next try fills
    ads.mode = TestAdNetwork::Mode::NoFill;
    size_t from = Log::lines().size();
    MobAdsNetwork::instance->ShowInterstitial();
    ads.closeShowing();  // closed: the next load fails, and is tried again a second later
    h.frames(60 * 4);
    EXPECT_EQ(requestGaps(Log::lines(), from), (std::vector<float>{1.2f, 2.2f}));
}

TEST_F(Adverts, AnInterstitialThatFailsToShowIsReplacedAtOnce) {
    h.engine().settings().set("Consent", 1);
    load(0);
    ads.mode = TestAdNetwork::Mode::FailShow;
    size_t from = Log::lines().size();
    MobAdsNetwork::instance->ShowInterstitial();
    EXPECT_FALSE(ads.fullScreenShowing());
    h.frames(40);
    ads.mode = TestAdNetwork::Mode::Fill;
    MobAdsNetwork::instance->ShowInterstitial();
    EXPECT_TRUE(ads.fullScreenShowing());
    EXPECT_EQ(requestGaps(Log::lines(), from).size(), 0u);  // one request: the replacement
}

}  // namespace
}  // namespace spk::test
