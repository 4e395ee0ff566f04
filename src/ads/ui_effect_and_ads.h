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

// The consent panel: accept or decline personalised adverts. A first launch
// meets it once, behind the grown-up check, after the privacy pop-up closes.
class ConsentAndPolicy : public GameScript {
public:
    ObjectRef consentPanel, privacyPanel;
    static inline ConsentAndPolicy* instance = nullptr;

    ~ConsentAndPolicy() override;
    void awake() override;
    void start() override;
    // Offers the panel (behind the grown-up check) while no choice is recorded.
    static void offer();
    // Shows the panel to a grown-up who is already past the check.
    static void change();

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();
};

}  // namespace spk
