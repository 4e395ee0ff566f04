// Button feedback (a click, a burst, a cheer), the banner step of every scene,
// and in the main menu the consent step and the privacy pop-up.
#pragma once

#include <string>
#include <vector>

#include "game/lookups.h"

namespace spk {

class UIEffectAndAdsScript : public GameScript {
public:
    std::vector<ObjectRef> UIButtons, UIImage;
    std::vector<Sound> audioClipList, cheerUpSounds;
    std::vector<ObjectRef> effectPS;
    bool showBannerAd = false;
    ObjectRef personalizeObjectPopUp, exitPopUp, websiteButton;
    std::string websiteLink;
    std::vector<SoundSource*> audios;
    std::vector<int> buttonsWhichAreFalse;

    void start() override;

    void PlaySound(int buttonIndex);
    void CheerSound();
    void PrivacyPolicyPopUpButtonPressed();
    void PrivacyPolicyButtonPressed();
    void WebsiteButtonPressed();

private:
    void consentStep();
    void bannerStep();
    void hideButtons();
    void restoreButtons();
    void setVolumes(float volume);
    Routine StopAnimations();
    Routine PlayCheerSound();
};

}  // namespace spk
