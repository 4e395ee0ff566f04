/*
 * Runs the offer of a rewarded video for a locked item. Pressing a lock disables the locks and
 * navigation buttons, remembers the choice in `number` and opens the pop-up. A yes passes the
 * grown-up check and reaches watchVideo, which ends in a reward or in one of two message pop-ups.
 * Refusal, reward and both messages' OK buttons must each undo what the opening disabled.
 */
#include "ads/rewarded_video.h"

#include <algorithm>

#include "ads/mob_ads_network.h"
#include "ads/parental_gate.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace spk {

Button& RewardedVideoScript::itemButton(GameObject& lock) const { return partOf<Button>(*lock.parent()); }

void RewardedVideoScript::start() {
    for (auto& ref : videoAdButton) {
        GameObject& lock = *ref;
        // The unlock is stored under the item's object name, 1 meaning unlocked. Renaming the
        // object loses it, and items with equal names share it.
        int stored = engine().settings().get(lock.parent()->name());
        if (stored != 0 && stored != 1) continue;  // leave the content as it is
        lock.setActive(stored == 0);
        itemButton(lock).interactable = stored == 1;
    }
}

void RewardedVideoScript::locksInteractable(bool on) {
    for (auto& ref : videoAdButton)
        if (auto* b = ref->get<Button>()) b->interactable = on;
}

// Every closing path gives each navigation button back the state it had
// when the pop-up opened.
void RewardedVideoScript::restoreNavigation() {
    // Buttons listed in naviObject were off before the offer and stay off. With three buttons and
    // naviObject {1}, buttons 0 and 2 come back on. The list is then cleared, so this belongs once
    // after each opening.
    for (size_t j = 0; j < naviButton.size(); ++j)
        if (std::find(naviObject.begin(), naviObject.end(), static_cast<int>(j)) == naviObject.end())
            partOf<Button>(*naviButton[j]).interactable = true;
    naviObject.clear();
}

void RewardedVideoScript::VideoAdButtonPressed(int index) {
    locksInteractable(false);
    naviObject.clear();
    for (size_t j = 0; j < naviButton.size(); ++j) {
        Button& b = *naviButton[j]->get<Button>();
        // The old state has to be noted before the next line overwrites it.
        if (!b.interactable) naviObject.push_back(static_cast<int>(j));
        b.interactable = false;
    }
    number = index;
    videoAdPopUp->setActive(true);
}

// This script as a callback that may run after the scene is gone finds it.
std::function<RewardedVideoScript*()> RewardedVideoScript::later() const {
    // Holds the object's id and looks it up at call time. The advert service outlives the scene
    // and keeps these callbacks, so a stored pointer could dangle; a null result makes them do
    // nothing.
    return [&e = engine(), self = object().id()]() -> RewardedVideoScript* {
        GameObject* o = e.resolve(self);
        return o ? o->script<RewardedVideoScript>() : nullptr;
    };
}

// A video is a grown-up's choice: the offer's yes waits behind the check.
void RewardedVideoScript::YesPressed() {
    // A wrong answer never reaches watchVideo, so the offer stays open and yes can be pressed
    // again.
    ParentalGate::ask([reach = later()] {
        if (auto* s = reach()) s->watchVideo();
    });
}

void RewardedVideoScript::watchVideo() {
    if (!engine().networkReachable) {
        videoAdPopUp->setActive(false);
        NoInternetPopUp->setActive(true);
        return;
    }
    auto reach = later();
    // Without an advert service the offer ends like a failed video.
    if (!MobAdsNetwork::instance) return RewardFailed();
    MobAdsNetwork::instance->ShowRewardedAd([reach] { if (auto* s = reach()) s->RewardSuccessfull(); },
                                            [reach] { if (auto* s = reach()) s->RewardFailed(); });
}

void RewardedVideoScript::NoPressed() {
    videoAdPopUp->setActive(false);
    locksInteractable(true);
    restoreNavigation();
}

void RewardedVideoScript::RewardSuccessfull() {
    videoAdPopUp->setActive(false);
    // at() throws on an index outside the list.
    GameObject& lock = *videoAdButton.at(number);
    lock.setActive(false);
    itemButton(lock).interactable = true;
    // start reads this 1 on the next visit and keeps the lock hidden.
    engine().settings().set(lock.parent()->name(), 1);
    Log::info("here");
    // Releases the other locks, which the opening disabled; the one just won is already hidden.
    for (auto& ref : videoAdButton)
        if (ref->name() != lock.name()) partOf<Button>(*ref).interactable = true;
    restoreNavigation();
}

void RewardedVideoScript::RewardFailed() {
    videoAdPopUp->setActive(false);
    RewardedVideoNotAvailablePopUp->setActive(true);
}

void RewardedVideoScript::OKBtn() {
    RewardedVideoNotAvailablePopUp->setActive(false);
    locksInteractable(true);
    restoreNavigation();
}

void RewardedVideoScript::OKButtonPressed() {
    NoInternetPopUp->setActive(false);
    locksInteractable(true);
    restoreNavigation();
}

}  // namespace spk
