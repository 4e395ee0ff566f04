// The game-wide state that survives every scene load.
#pragma once

namespace spk {

class GameManager {
public:
    // The single game state, created with its defaults on first use.
    static GameManager& Instance();

    bool homeAfterLoading = false;  // the next loading screen goes to the main menu
    static inline bool mobAdsInitialized = false;
    static inline bool isBannerHide = false;

private:
    GameManager() = default;
};

}  // namespace spk
