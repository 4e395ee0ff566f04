// The main menu: play, rate, the privacy-policy image and the exit confirmation.
#pragma once

#include <string>

#include "game/lookups.h"

namespace spk {

class MainScript : public GameScript {
public:
    ObjectRef PlayBtn, RateUsbtn, PrivacyBtn, PolicyImage, noButton, yesButton;
    Color loadToColor{0, 0, 0, 1};
    ObjectRef ExitBox;
    std::string rateUsLink;

    void start() override;
    void update() override;
    // "no" in the exit box knocks.
    Lookups looksUp() const override { return {{"Hit_03", {Kind::Sound}}}; }

    void BtnsShow();
    void PlayBtnPressed();
    void RateUs();
    void PrivacyPolicyBtn();
    void PolicyOk();
    void NoBtn();
    void yesBtn();

private:
    // The menu's buttons usable again (after "no" or the policy's OK).
    void restoreButtons();
    void lockButtons();

    bool buttonsShown_ = false;  // BtnsShow has brought the buttons in
};

}  // namespace spk
