/*
 * Holds at most one advert of each format, with the SDK's identifiers in static members and the
 * remaining state in the one surviving object. InitializeAds starts the SDK, and its completion
 * callback creates and loads the formats that are switched on. From then on SDK events keep the
 * two full-screen formats stocked: a closed or unshowable advert is replaced at once, and a failed
 * load schedules a retry by method name. The banner works differently: scenes record a wish, and
 * applyBanner reconciles it with the open dialogs on every update.
 */
#include "ads/mob_ads_network.h"

#include "ads/parental_gate.h"
#include "game/celebration.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace spk {
namespace {

void say(const std::string& line) { Log::info(line); }

// A celebration is over well before the adverts may come back after it.
static_assert(Celebration::kLength < AdPacing::kAfterCelebration);

}  // namespace

// A duplicate destroyed in awake never became `instance`, so its end leaves the surviving service
// registered.
MobAdsNetwork::~MobAdsNetwork() {
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::awake() {
    if (instance) {
        // A later visit to the main menu brings another copy.
        engine().destroy(object());
        // The copy returns before the resets below, because the static advert identifiers belong
        // to the surviving service.
        enabled = false;
        return;
    }
    engine().dontDestroyOnLoad(object());
    instance = this;
    bannerView = interstitial = rewardedAd = 0;  // adverts of an earlier service are not ours
    Celebration::lastStart = AdPacing::kNever;    // nor its celebrations
}

// Only reports the configured package name and changes no state. RateUs builds its store link from
// the same name.
void MobAdsNetwork::start() {
    if (instance->initialized) return;
    if (PackageName.empty()) Log::error("Enter a valid package name in inspector view!");
    else say("Package Name IS :" + PackageName);
}

// Polled, since nothing tells this class when a dialog opens or closes.
void MobAdsNetwork::update() { applyBanner(); }

void MobAdsNetwork::InitializeAds() {
    // Without an SDK this returns with `initialized` still false, so a later call can try again.
    if (initialized || !sdk()) return;
    // Consent is set before initialising, so it is in place when the callback requests the first
    // adverts.
    sdk()->setConsent(false);
    sdk()->initialize([this] {
        initialized = true;
        if (intersitialUsed) LoadInterstitial(0);
        if (bannerUsed) loadBanner();
        if (rewardedAdUsed) CreateAndLoadRewardedAd();
        // Matches the unit loaded above. Left at -1, the next LoadInterstitial() would step to 0
        // and ask for the same unit again.
        interstitialCounter = 0;
        sdk()->setPauseOnFullScreen(true);
    });
}

// Always non-personalised and child-directed: a child's game asks for no profile.
AdRequest MobAdsNetwork::CreateAdRequest() const {
    return {.keywords = {"game"}, .extras = {{"npa", "1"}}, .childDirected = true};
}

void MobAdsNetwork::loadBanner() {
    if (bannerView) sdk()->destroy(bannerView);
    bannerView = sdk()->create(AdFormat::Banner, BannerID);
    // Counting the new banner as shown lets applyBanner notice a difference and send a hide if a
    // dialog is up.
    bannerOn_ = true;  // a new banner shows once loaded
    sdk()->setEvents(bannerView, {
        .loaded = [] {
            say("HandleAdLoaded event received");
            // A scene that hid the banner before it existed keeps it hidden.
            if (GameManager::isBannerHide) instance->HideBanner();
        },
        .failedToLoad = [](const std::string& m) { say("HandleFailedToReceiveAd event received with message: " + m); },
        .opened = [] { say("HandleAdOpened event received"); },
        .closed = [] { say("HandleAdClosed event received"); },
        .leftApplication = [] { say("HandleAdLeftApplication event received"); },
    });
    sdk()->load(bannerView, CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial(int id) {
    if (id >= static_cast<int>(InterstitialIds.size())) return LoadInterstitial();
    if (interstitial) sdk()->destroy(interstitial);
    interstitial = sdk()->create(AdFormat::Interstitial, InterstitialIds[id]);
    // The handlers reach the service through `instance`: it outlives every scene.
    sdk()->setEvents(interstitial, {
        .loaded = [] {
            say("HandleInterstitialLoaded event received");
            instance->interstitialWait_ = {};
        },
        .failedToLoad = [](const std::string& m) {
            say("HandleInterstitialFailedToLoad event received with message: " + m);
            // The handlers come off before the retry is scheduled, so a further event from this
            // advert cannot start a second load.
            instance->sdk()->setEvents(interstitial, {});
            // The name is registered for the overload without arguments, so a retry also moves on
            // to the next unit. After a wait of 32 seconds the next one is min(64, 60) = 60, and
            // it stays there until a load succeeds.
            instance->invoke("LoadInterstitial", instance->interstitialWait_.failed());
        },
        .opened = [] {
            say("HandleInterstitialOpened event received");
            instance->pacing_.lastAdvert = instance->engine().time();
        },
        .closed = [] {
            say("HandleInterstitialClosed event received");
            instance->sdk()->setEvents(interstitial, {});
            instance->LoadInterstitial();
        },
        .leftApplication = [] { say("HandleInterstitialLeftApplication event received"); },
        // A spent advert that could not show is replaced at once.
        .failedToShow = [](const std::string& m) {
            say("HandleInterstitialFailedToShow event received with message: " + m);
            instance->sdk()->setEvents(interstitial, {});
            instance->LoadInterstitial();
        },
    });
    // Loading starts after the handlers are set, so an outcome reported at once still reaches
    // them.
    sdk()->load(interstitial, CreateAdRequest());
}

// Steps the counter and wraps at the end of the list. With three units and the counter at 1 it
// loads unit 2; the next call reaches 3, which is not below 3, so the counter returns to 0 and
// unit 0 loads.
void MobAdsNetwork::LoadInterstitial() {
    if (++interstitialCounter < static_cast<int>(InterstitialIds.size())) return LoadInterstitial(interstitialCounter);
    interstitialCounter = 0;
    LoadInterstitial(0);
}

void MobAdsNetwork::ShowInterstitial() {
    if (!interstitial || !sdk() || !sdk()->isLoaded(interstitial)) return;
    // holdsBack gives the reason as text, or null when the advert may show. A held-back advert
    // stays loaded for a later call.
    if (const char* why = pacing_.holdsBack(engine().time(), Celebration::lastStart))
        return say(std::string("Interstitial skipped: ") + why);
    sdk()->show(interstitial);
}

void MobAdsNetwork::showBanner() {
    bannerWanted_ = true;
    applyBanner();
}

void MobAdsNetwork::HideBanner() {
    bannerWanted_ = false;
    applyBanner();
}

// The banner never covers a dialog or a grown-up screen: every one of them is modal.
void MobAdsNetwork::applyBanner() {
    bool on = bannerWanted_ && !engine().topModal();
    // The SDK hears only of changes, as this runs on every update. Without a banner bannerOn_
    // stays untouched, and the wish waits in bannerWanted_.
    if (!bannerView || on == bannerOn_) return;
    bannerOn_ = on;
    on ? sdk()->show(bannerView) : sdk()->hide(bannerView);
}

// The rewarded counterpart of LoadInterstitial(int), with a single unit, so each replacement uses
// the same identifier.
void MobAdsNetwork::CreateAndLoadRewardedAd() {
    if (rewardedAd) sdk()->destroy(rewardedAd);
    rewardedAd = sdk()->create(AdFormat::Rewarded, RewardedVideoId);
    sdk()->setEvents(rewardedAd, {
        .loaded = [] {
            say("RewardedAdLoaded event received");
            instance->rewardedWait_ = {};
        },
        .failedToLoad = [](const std::string& m) {
            instance->RemoveRewardedEvents();
            instance->invoke("CreateAndLoadRewardedAd", instance->rewardedWait_.failed());
            say("RewardedAdFailedToLoad event received with message: " + m);
        },
        .opened = [] {
            say("RewardedAdOpening event received");
            // Both full-screen formats write this time, so a rewarded video counts in the pacing
            // of interstitials too.
            instance->pacing_.lastAdvert = instance->engine().time();
        },
        .closed = [] {
            instance->RemoveRewardedEvents();
            instance->CreateAndLoadRewardedAd();
            say("RewardedAdClosed event received");
        },
        .failedToShow = [](const std::string& m) {
            instance->RemoveRewardedEvents();
            // Called through a copy, so the callable stays alive even if it asks for another video
            // and thereby overwrites failAction. The success handler does the same.
            if (auto fail = instance->failAction) fail();
            instance->CreateAndLoadRewardedAd();
            say("RewardedAdFailedToShow event received with message: " + m);
        },
        .earnedReward = [] {
            if (auto success = instance->successAction) success();
        },
    });
    sdk()->load(rewardedAd, CreateAdRequest());
}

void MobAdsNetwork::RemoveRewardedEvents() { sdk()->setEvents(rewardedAd, {}); }

// The actions are stored first because the event handlers read them later. A missing or unloaded
// advert calls Fail within this call; for a loaded one the outcome arrives through earnedReward or
// failedToShow.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (!rewardedAd) {
        if (failAction) failAction();
        return;
    }
    if (sdk()->isLoaded(rewardedAd)) {
        sdk()->show(rewardedAd);
        return;
    }
    if (failAction) failAction();
    say("Rewarded ad is not ready yet");
}

// Read from the engine at each call and possibly null, which InitializeAds and ShowInterstitial
// check for.
AdSdk* MobAdsNetwork::sdk() const { return engine().ads; }

void MobAdsNetwork::RateUs() {
    std::string link = "market://details?id=" + PackageName;
    // The answer comes later, so the action holds the engine and its own copy of the link instead
    // of this object.
    ParentalGate::ask([&e = engine(), link] { e.openLink(link); });
}

}  // namespace spk
