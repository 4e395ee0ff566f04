#include "ads/ads_calling_script.h"

#include "ads/mob_ads_network.h"
#include "platform/engine.h"

namespace spk {
namespace {

void show(ComponentRef<Text>& text, int n) { text->text = std::to_string(n); }

}  // namespace

void AdsCallingScript::InitializeAds() {
    MobAdsNetwork::instance->InitializeAds();
    show(successCount, 0);
    show(failCOunt, 0);
}

void AdsCallingScript::ShowIntersitial() { MobAdsNetwork::instance->ShowInterstitial(); }
void AdsCallingScript::ShowBanner() { MobAdsNetwork::instance->showBanner(); }
void AdsCallingScript::HideBanner() { MobAdsNetwork::instance->HideBanner(); }

void AdsCallingScript::ShowRewardedAd() {
    ObjectId self = object().id();
    auto reach = [self]() -> AdsCallingScript* {
        GameObject* o = Engine::current().resolve(self);
        return o ? o->script<AdsCallingScript>() : nullptr;
    };
    MobAdsNetwork::instance->ShowRewardedAd([reach] { if (auto* s = reach()) s->RewardSuccessfull(); },
                                            [reach] { if (auto* s = reach()) s->RewardFailed(); });
}

void AdsCallingScript::RewardSuccessfull() { show(successCount, ++success); }
void AdsCallingScript::RewardFailed() { show(failCOunt, ++fails); }

}  // namespace spk
