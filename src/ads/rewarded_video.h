// Locks over selectable items that a rewarded video removes for good. The
// video is always the player's free choice: an item under a lock is an extra,
// never needed to finish.
#pragma once

#include <functional>
#include <vector>

#include "game/lookups.h"

namespace spk {

class RewardedVideoScript : public GameScript {
public:
    std::vector<ObjectRef> videoAdButton;  // each a child of the item it locks
    ObjectRef videoAdPopUp, NoInternetPopUp, RewardedVideoNotAvailablePopUp;
    std::vector<ObjectRef> naviButton;
    std::vector<int> naviObject;  // navigation buttons already not interactable at the opening
    int number = 0;

    void start() override;

    void VideoAdButtonPressed(int index);
    void YesPressed();
    void NoPressed();
    void OKBtn();
    void OKButtonPressed();
    void RewardSuccessfull();
    void RewardFailed();

private:
    std::function<RewardedVideoScript*()> later() const;
    void watchVideo();
    void locksInteractable(bool on);
    void restoreNavigation();
    Button& itemButton(GameObject& lock) const;
};

}  // namespace spk
