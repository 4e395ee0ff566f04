/*
 * Runs the main menu's buttons and its two dialogs. start() hides the Play and Rate images and
 * BtnsShow() brings them in a second later. The exit box and the policy image lock the buttons
 * while open and restore them on closing; buttonsShown_ keeps a dialog closed within that first
 * second from revealing Play early.
 */
#include "flow/main_script.h"

#include "ads/parental_gate.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "game/house.h"

namespace spk {
namespace {

void setImage(const GameScript& s, GameObject& o, bool on) { s.partOf<Image>(o).enabled = on; }
void setAnimator(GameObject& o, bool on) {
    if (auto* a = o.get<Animator>()) a->enabled = on;
}

}  // namespace

void MainScript::start() {
    engine().camera().aspect = 1.5f;
    ExitBox->setActive(false);
    engine().multiTouch = false;
    setImage(*this, *PlayBtn, false);
    setImage(*this, *RateUsbtn, false);
    GameManager::Instance().homeAfterLoading = true;
    // A replay left pending would win over the next room choice in the loading screen's route.
    clearReplays();
    invoke("BtnsShow", 1);
    engine().timeScale = 1;
}

void MainScript::update() {
    // Landscape is the only orientation the window offers.
    Vec2 p = engine().pointerWorld();
    if (engine().backKey()) {
        ExitBox->setActive(true);
        lockButtons();
    }
    if (ExitBox->activeInHierarchy() && engine().pointer().wentDown && engine().reaches(*ExitBox)) {
        // Tests the pointer against the collider's world bounds; a missing or dead collider counts
        // as no hit.
        auto hit = [&](ObjectRef& area) {
            auto* c = area->get<BoxCollider2D>();
            return c && c->live() && c->worldBounds().contains(p);
        };
        if (hit(noButton)) NoBtn();
        else if (hit(yesButton)) engine().quit();
    }
}

void MainScript::BtnsShow() {
    buttonsShown_ = true;
    // A dialog opened before this runs has made Play not interactable, so its image stays hidden
    // until restoreButtons().
    setImage(*this, *PlayBtn, partOf<Button>(*PlayBtn).interactable);
    setAnimator(*PlayBtn, true);
    setImage(*this, *RateUsbtn, true);
    setAnimator(*RateUsbtn, true);
}

void MainScript::PlayBtnPressed() {
    engine().fadeTo("1-Selection", loadToColor, 0.65f);
    // Play goes off through enabled and Rate through interactable, the reverse of lockButtons(),
    // so a dialog closed during the fade revives neither.
    partOf<Button>(*PlayBtn).enabled = false;
    setAnimator(*PlayBtn, true);
    PlayBtn->localScale = {1, 1, 1};
    partOf<Button>(*RateUsbtn).interactable = false;
}

void MainScript::RateUs() {
    std::string link = "market://details?id=" + rateUsLink;
    // The link is captured by value, so the callback needs nothing from this script.
    ParentalGate::ask([&e = engine(), link] { e.openLink(link); });
}

void MainScript::PrivacyPolicyBtn() {
    PolicyImage->setActive(true);
    lockButtons();
}

void MainScript::PolicyOk() {
    PolicyImage->setActive(false);
    restoreButtons();
}

void MainScript::NoBtn() {
    ExitBox->setActive(false);
    part<SoundSource>("Hit_03").play();
    restoreButtons();
}

void MainScript::yesBtn() { engine().quit(); }

// Under a dialog the Play button, which lies over the house's door, is
// hidden rather than left showing through the dimmer as a faded ghost.
void MainScript::lockButtons() {
    partOf<Button>(*PlayBtn).interactable = false;
    setImage(*this, *PlayBtn, false);
    partOf<Button>(*RateUsbtn).enabled = false;
    partOf<Button>(*PrivacyBtn).enabled = false;
}

void MainScript::restoreButtons() {
    partOf<Button>(*PlayBtn).interactable = true;
    setImage(*this, *PlayBtn, buttonsShown_);
    partOf<Button>(*RateUsbtn).enabled = true;
    partOf<Button>(*PrivacyBtn).enabled = true;
}

}  // namespace spk
