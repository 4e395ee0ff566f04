#include "ads/mob_ads_network.h"
#include "game/register_game.h"

namespace spk {

void registerAdsScripts(ScriptRegistry& r) {
    r.add<MobAdsNetwork>("MobAdsNetwork")
        .field("BannerID", &MobAdsNetwork::BannerID)
        .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
        .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
        .field("PackageName", &MobAdsNetwork::PackageName)
        .field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
        .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .op("InitializeAds", &MobAdsNetwork::InitializeAds)
        .op("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
        .op("showBanner", &MobAdsNetwork::showBanner)
        .op("HideBanner", &MobAdsNetwork::HideBanner)
        .op("RateUs", &MobAdsNetwork::RateUs);
}

}  // namespace spk
