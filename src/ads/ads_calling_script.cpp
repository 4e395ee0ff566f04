/*
 * Presses go straight to the one shared advert service, and rewarded outcomes come back through
 * callbacks that find this panel again and raise a tally on its labels.
 */
#include "ads/ads_calling_script.h"

#include "ads/mob_ads_network.h"
#include "platform/engine.h"

namespace spk {
namespace {

void show(ComponentRef<Text>& text, int n) { text->text = std::to_string(n); }

}  // namespace

// The advert test scene's buttons do nothing where the service is not running.
void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    show(successCount, 0);
    show(failCOunt, 0);
}

void AdsCallingScript::ShowIntersitial() { MobAdsNetwork::show(); }
void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}
void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    // The callbacks hold the object's id, not `this`: if the panel is gone when the advert
    // reports, resolve gives null and the outcome is dropped.
    ObjectId self = object().id();
    auto reach = [&e = engine(), self]() -> AdsCallingScript* {
        GameObject* o = e.resolve(self);
        return o ? o->script<AdsCallingScript>() : nullptr;
    };
    // Without a service neither callback runs, so both tallies stay put.
    if (!MobAdsNetwork::instance) return;
    MobAdsNetwork::instance->ShowRewardedAd([reach] { if (auto* s = reach()) s->RewardSuccessfull(); },
                                            [reach] { if (auto* s = reach()) s->RewardFailed(); });
}

// Incremented before it is shown: the first reward displays 1.
void AdsCallingScript::RewardSuccessfull() { show(successCount, ++success); }
void AdsCallingScript::RewardFailed() { show(failCOunt, ++fails); }

}  // namespace spk
