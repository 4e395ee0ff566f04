#include "flow/main_script.h"

#include "ads/parental_gate.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "game/house.h"

namespace spk {
namespace {

void setImage(GameObject& o, bool on) { o.get<Image>()->enabled = on; }
void setAnimator(GameObject& o, bool on) {
    if (auto* a = o.get<Animator>()) a->enabled = on;
}

}  // namespace

void MainScript::start() {
    engine().camera().aspect = 1.5f;
    ExitBox->setActive(false);
    engine().multiTouch = false;
    setImage(*PlayBtn, false);
    setImage(*RateUsbtn, false);
    GameManager::Instance().homeAfterLoading = true;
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
    setImage(*PlayBtn, PlayBtn->get<Button>()->interactable);
    setAnimator(*PlayBtn, true);
    setImage(*RateUsbtn, true);
    setAnimator(*RateUsbtn, true);
}

void MainScript::PlayBtnPressed() {
    engine().fadeTo("1-Selection", loadToColor, 0.65f);
    PlayBtn->get<Button>()->enabled = false;
    setAnimator(*PlayBtn, true);
    PlayBtn->localScale = {1, 1, 1};
    RateUsbtn->get<Button>()->interactable = false;
}

void MainScript::RateUs() {
    std::string link = "market://details?id=" + rateUsLink;
    ParentalGate::ask([link] { Engine::current().openLink(link); });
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
    find("Hit_03")->get<SoundSource>()->play();
    restoreButtons();
}

void MainScript::yesBtn() { engine().quit(); }

// Under a dialog the Play button, which lies over the house's door, is
// hidden rather than left showing through the dimmer as a faded ghost.
void MainScript::lockButtons() {
    PlayBtn->get<Button>()->interactable = false;
    setImage(*PlayBtn, false);
    RateUsbtn->get<Button>()->enabled = false;
    PrivacyBtn->get<Button>()->enabled = false;
}

void MainScript::restoreButtons() {
    PlayBtn->get<Button>()->interactable = true;
    setImage(*PlayBtn, buttonsShown_);
    RateUsbtn->get<Button>()->enabled = true;
    PrivacyBtn->get<Button>()->enabled = true;
}

}  // namespace spk
