/*
 * Ties button feedback to the start of the advert service and to its banner. In the main menu
 * start runs the consent step before the banner step; elsewhere it runs only the latter. Adverts
 * start from the consent button or, once consent is stored, on a later menu visit.
 * buttonsWhichAreFalse keeps the buttons that were already hidden from being shown afterwards, and
 * GameManager's flags carry the banner's state between scenes.
 */
#include "ads/ui_effect_and_ads.h"

#include <algorithm>

#include "ads/mob_ads_network.h"
#include "ads/parental_gate.h"
#include "game/game_manager.h"
#include "game/sound.h"
#include "platform/engine.h"

namespace spk {
namespace {

// The list must not be empty, since size() - 1 would wrap; the callers check. For three entries
// the draw runs from 0 to 2.999 and truncates to 0, 1 or 2, and min covers rounding at the top.
template <class T>
const T& pick(Engine& e, const std::vector<T>& list) {
    size_t i = static_cast<size_t>(e.randomRange(0, static_cast<float>(list.size()) - 0.001f));
    return list[std::min(i, list.size() - 1)];
}

// The advert service starts when the network is reachable, and only once a
// grown-up has answered the first-launch note: nothing is asked of the advert
// network before. "ConsentSet" 0 records what every request is: not personalised.
void startAds(Engine& e) {
    if (!MobAdsNetwork::instance || !e.networkReachable || e.settings().get("Consent") != 1) return;
    e.settings().set("ConsentSet", 0);
    MobAdsNetwork::instance->InitializeAds();
    // Set once the start is requested, while the SDK may still be finishing; a banner hidden in
    // between is dealt with by its loaded handler.
    GameManager::mobAdsInitialized = true;
}

}  // namespace

void UIEffectAndAdsScript::start() {
    if (engine().scene().name == "Mainmenu") consentStep();
    // Comes second so that it sees mobAdsInitialized if the consent step has just set it.
    bannerStep();
}

void UIEffectAndAdsScript::consentStep() {
    startAds(engine());
    hideButtons();
    int consent = engine().settings().get("Consent");
    if (consent == 0) {
        startRoutine(StopAnimations());
    } else if (consent == 1) {
        restoreButtons();
    }
}

void UIEffectAndAdsScript::bannerStep() {
    if (!GameManager::mobAdsInitialized || !MobAdsNetwork::instance) return;
    if (!showBannerAd) {
        MobAdsNetwork::instance->HideBanner();
        // The flag outlasts the scene. The banner's loaded handler reads it, and a later scene
        // that wants the banner calls showBanner only when it is set.
        GameManager::isBannerHide = true;
    } else if (GameManager::isBannerHide) {
        MobAdsNetwork::instance->showBanner();
        GameManager::isBannerHide = false;
    }
}

void UIEffectAndAdsScript::hideButtons() {
    for (size_t i = 0; i < UIButtons.size(); ++i) {
        GameObject& b = *UIButtons[i];
        // Noted before hiding. Call restoreButtons before hiding again, or the hidden buttons
        // would be recorded as off from the start. Repeated entries do no harm, as the list is
        // only searched.
        if (!b.activeSelf()) buttonsWhichAreFalse.push_back(static_cast<int>(i));
        b.setActive(false);
    }
}

void UIEffectAndAdsScript::restoreButtons() {
    for (size_t i = 0; i < UIButtons.size(); ++i)
        if (std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), static_cast<int>(i)) ==
            buttonsWhichAreFalse.end())
            UIButtons[i]->setActive(true);
}

void UIEffectAndAdsScript::setVolumes(float volume) {
    // Rebuilt on each call, so no pointer from an earlier call is followed. The sources on
    // "BGMusic" and "SoundManager" keep their volume.
    audios.clear();
    engine().forEachActive([&](GameObject& o) {
        for (auto* s : o.getAll<SoundSource>())
            if (s->live()) audios.push_back(s);
    });
    for (auto* s : audios)
        if (s->owner->name() != "BGMusic" && s->owner->name() != "SoundManager") s->setVolume(volume);
}

// Lets the menu run for a second, then mutes it, raises the pop-up and stops game time.
// PrivacyPolicyPopUpButtonPressed is the counterpart that sets time running again.
Routine UIEffectAndAdsScript::StopAnimations() {
    co_await Wait{1};
    setVolumes(0);
    if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(true);
    if (websiteButton) websiteButton->setActive(false);
    if (exitPopUp) exitPopUp->setActive(false);
    engine().timeScale = 0;
}

void UIEffectAndAdsScript::PrivacyPolicyPopUpButtonPressed() {
    if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(false);
    if (websiteButton) websiteButton->setActive(true);
    restoreButtons();
    if (exitPopUp) exitPopUp->setActive(true);
    // Must be stored before startAds below, which returns unless "Consent" is 1.
    engine().settings().set("Consent", 1);
    engine().timeScale = 1;
    // Sources come back at 0.5, not at the volume they had before the mute.
    setVolumes(0.5f);
    startAds(engine());
}

// Reopens the pop-up on request, without muting or stopping time; the same button closes it.
void UIEffectAndAdsScript::PrivacyPolicyButtonPressed() {
    hideButtons();
    if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(true);
    if (exitPopUp) exitPopUp->setActive(false);
}

void UIEffectAndAdsScript::WebsiteButtonPressed() {
    std::string link = websiteLink;
    ParentalGate::ask([&e = engine(), link] { e.openLink(link); });
}

void UIEffectAndAdsScript::PlaySound(int buttonIndex) {
    if (SoundManager::instance && !audioClipList.empty()) SoundManager::instance->PlayEffect(pick(engine(), audioClipList));
    if (!effectPS.empty()) {
        GameObject& burst = *pick(engine(), effectPS);
        // A filled UIImage replaces UIButtons as the source of burst positions, under the same
        // index. If the index is out of range the burst plays where it already is.
        const auto& at = UIImage.empty() ? UIButtons : UIImage;
        if (buttonIndex >= 0 && buttonIndex < static_cast<int>(at.size())) {
            Vec2 p = engine().drawnWorld(*at[buttonIndex]);
            burst.setPosition({p.x, p.y, 0});
        }
        partOf<ParticleEmitter>(burst).play();
    }
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(UIButtons.size())) return;
    const std::string& tag = UIButtons[buttonIndex]->tag;
    // Either tag disables the whole group, not just the pressed button, and resets its scale. The
    // main menu tag also stops the animators, the selection tag clears the rotation.
    if (tag == "Main Menu Button" || tag == "Selection Button") {
        for (auto& ref : UIButtons) {
            GameObject& b = *ref;
            b.localScale = {1, 1, 1};
            if (tag == "Main Menu Button") {
                if (auto* a = b.get<Animator>()) a->enabled = false;
            } else {
                b.localEuler = {};
            }
            if (auto* button = b.get<Button>()) button->interactable = false;
        }
    }
    if (tag != "Ignore") startRoutine(PlayCheerSound());
    if (SoundManager::instance) SoundManager::instance->StopLoop();
}

void UIEffectAndAdsScript::CheerSound() {
    if (!cheerUpSounds.empty() && SoundManager::instance) SoundManager::instance->PlayEffect(pick(engine(), cheerUpSounds));
}

Routine UIEffectAndAdsScript::PlayCheerSound() {
    // The half second sets the cheer apart from the click that PlaySound has just played.
    co_await Wait{0.5f};
    CheerSound();
}

}  // namespace spk
