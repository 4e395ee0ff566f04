/*
 * Makes six script classes reachable by text name, pairing each string with a member pointer. Each
 * chain starts with the class, then lists its data through field or optionalRef and its callable
 * methods through op. The strings are the contract: a C++ member can be renamed freely, but
 * changing its string breaks whatever refers to it by name.
 */
#include "ads/ads_calling_script.h"
#include "ads/grown_ups_corner.h"
#include "ads/mob_ads_network.h"
#include "ads/parental_gate.h"
#include "ads/rewarded_video.h"
#include "ads/ui_effect_and_ads.h"
#include "platform/script_registry.h"

namespace spk {

// Odd spellings such as "intersitialUsed", "failCOunt" and "RewardSuccessfull" are part of the
// names and must be matched letter for letter. Run-time state such as `initialized` and
// `naviObject` is left out.
void registerAdsScripts(ScriptRegistry& r) {
    // LoadInterstitial and CreateAndLoadRewardedAd are listed because failed loads schedule them
    // under these names. The cast selects the overload without arguments; the bare name would be
    // ambiguous with the private one that takes an index. ShowRewardedAd takes two callables and
    // is called from C++ instead.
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
        .op("RateUs", &MobAdsNetwork::RateUs)
        .op("LoadInterstitial", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial))
        .op("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
    // The three optional references are the ones the script tests before each use, so a scene may
    // leave them out. The two routines are not listed, since the script starts them itself.
    r.add<UIEffectAndAdsScript>("UIEffectAndAdsScript")
        .field("UIButtons", &UIEffectAndAdsScript::UIButtons)
        .field("UIImage", &UIEffectAndAdsScript::UIImage)
        .field("audioClipList", &UIEffectAndAdsScript::audioClipList)
        .field("cheerUpSounds", &UIEffectAndAdsScript::cheerUpSounds)
        .field("effectPS", &UIEffectAndAdsScript::effectPS)
        .field("showBannerAd", &UIEffectAndAdsScript::showBannerAd)
        .optionalRef("personalizeObjectPopUp", &UIEffectAndAdsScript::personalizeObjectPopUp)
        .optionalRef("exitPopUp", &UIEffectAndAdsScript::exitPopUp)
        .optionalRef("websiteButton", &UIEffectAndAdsScript::websiteButton)
        .field("websiteLink", &UIEffectAndAdsScript::websiteLink)
        .op("PlaySound", &UIEffectAndAdsScript::PlaySound)
        .op("CheerSound", &UIEffectAndAdsScript::CheerSound)
        .op("PrivacyPolicyPopUpButtonPressed", &UIEffectAndAdsScript::PrivacyPolicyPopUpButtonPressed)
        .op("PrivacyPolicyButtonPressed", &UIEffectAndAdsScript::PrivacyPolicyButtonPressed)
        .op("WebsiteButtonPressed", &UIEffectAndAdsScript::WebsiteButtonPressed);
    // "ShowIntersitial" here and "ShowInterstitial" on MobAdsNetwork are different names on
    // different classes, so one cannot stand in for the other.
    r.add<AdsCallingScript>("AdsCallingScript")
        .field("successCount", &AdsCallingScript::successCount)
        .field("failCOunt", &AdsCallingScript::failCOunt)
        .op("InitializeAds", &AdsCallingScript::InitializeAds)
        .op("ShowIntersitial", &AdsCallingScript::ShowIntersitial)
        .op("ShowBanner", &AdsCallingScript::ShowBanner)
        .op("HideBanner", &AdsCallingScript::HideBanner)
        .op("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd)
        .op("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull)
        .op("RewardFailed", &AdsCallingScript::RewardFailed);
    // Two names are easy to swap: "OKBtn" closes the pop-up for an unavailable video,
    // "OKButtonPressed" the one for a missing network. `number` and `naviObject` are not listed
    // because each opening of the offer sets them afresh.
    r.add<RewardedVideoScript>("RewardedVideoScript")
        .field("videoAdButton", &RewardedVideoScript::videoAdButton)
        .field("videoAdPopUp", &RewardedVideoScript::videoAdPopUp)
        .field("NoInternetPopUp", &RewardedVideoScript::NoInternetPopUp)
        .field("RewardedVideoNotAvailablePopUp", &RewardedVideoScript::RewardedVideoNotAvailablePopUp)
        .field("naviButton", &RewardedVideoScript::naviButton)
        .op("VideoAdButtonPressed", &RewardedVideoScript::VideoAdButtonPressed)
        .op("YesPressed", &RewardedVideoScript::YesPressed)
        .op("NoPressed", &RewardedVideoScript::NoPressed)
        .op("OKBtn", &RewardedVideoScript::OKBtn)
        .op("OKButtonPressed", &RewardedVideoScript::OKButtonPressed)
        .op("RewardSuccessfull", &RewardedVideoScript::RewardSuccessfull)
        .op("RewardFailed", &RewardedVideoScript::RewardFailed);
    // "panel" appears again under ParentalGate and "websiteLink" also under UIEffectAndAdsScript.
    // They are separate members, so setting one leaves its namesake alone.
    r.add<GrownUpsCorner>("GrownUpsCorner")
        .field("panel", &GrownUpsCorner::panel)
        .field("visitOnly", &GrownUpsCorner::visitOnly)
        .field("storeId", &GrownUpsCorner::storeId)
        .field("websiteLink", &GrownUpsCorner::websiteLink)
        .op("Open", &GrownUpsCorner::Open)
        .op("Close", &GrownUpsCorner::Close)
        .op("Store", &GrownUpsCorner::Store)
        .op("Website", &GrownUpsCorner::Website);
    // The order of "keys" matters, since the first two receive the answer's digits, and awake
    // throws unless there are ten. "Key" expects the position in that list, not the digit shown.
    // ask takes a callable and is reached from C++ only.
    r.add<ParentalGate>("ParentalGate")
        .field("panel", &ParentalGate::panel)
        .field("question", &ParentalGate::question)
        .field("typed", &ParentalGate::typed)
        .field("keys", &ParentalGate::keys)
        .op("Key", &ParentalGate::Key)
        .op("CloseGate", &ParentalGate::CloseGate);
}

}  // namespace spk
