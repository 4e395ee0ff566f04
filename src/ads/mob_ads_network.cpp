#include "ads/mob_ads_network.h"

#include "platform/engine.h"

namespace spk {

MobAdsNetwork::~MobAdsNetwork() {
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::awake() {
    if (instance) {
        // A later visit to the main menu brings another copy.
        engine().destroy(object());
        return;
    }
    engine().dontDestroyOnLoad(object());
    instance = this;
}

// Until the advertising SDK arrives no advert is ever ready: every request
// is skipped and a rewarded video fails at once.
void MobAdsNetwork::InitializeAds() {}
void MobAdsNetwork::ShowInterstitial() {}
void MobAdsNetwork::showBanner() {}
void MobAdsNetwork::HideBanner() {}
void MobAdsNetwork::ShowRewardedAd(std::function<void()>, std::function<void()> Fail) {
    if (Fail) Fail();
}
void MobAdsNetwork::RateUs() { engine().openLink("market://details?id=" + PackageName); }

}  // namespace spk
