/*
 * Fills a progress bar frame by frame and, once it is full, picks the next scene a single time. A
 * return to the menu wins over a room's replay, and a replay wins over the level selection's
 * choice.
 */
#include "flow/loading_s.h"

#include "ads/mob_ads_network.h"
#include "game/game_manager.h"
#include "flow/level_selection.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "game/house.h"

namespace spk {

void LoadingScreen::start() {
    // The bar fills by game time, and the time-over dialog leaves timeScale at 0; without this
    // reset the bar would stand still.
    engine().timeScale = 1;
    bar->fillAmount = 0;
    updateCheck = true;
    barValue = 0.1f;
    dotValue = 0.38f;
}

void LoadingScreen::update() {
    if (!updateCheck) return;
    Image& fill = *bar;
    if (fill.fillAmount >= 1) {
        updateCheck = false;
        route();
        return;
    }
    fill.fillAmount = std::min(1.0f, fill.fillAmount + barValue * engine().deltaTime());
    GameObject& dot = *barDot;
    if (dot.position().x <= 1.8f) dot.setPosition(dot.position() + Vec3{dotValue * engine().deltaTime(), 0, 0});
}

void LoadingScreen::route() {
    if (GameManager::Instance().homeAfterLoading) {
        Log::info("Ad Here 1");
        MobAdsNetwork::show();
        engine().loadScene(kMenuScene);
        return;
    }
    // A pending replay, in the house's order; only the first room's route logs.
    for (const HouseRoom& room : kHouse) {
        Replay& replay = replayOf(room.id);
        if (!replay.pending) continue;
        if (room.id == kHouse[0].id) Log::info("Ad Here 2");
        // Cleared before the load, or the next loading screen would reload this room again.
        replay.pending = false;
        MobAdsNetwork::show();
        engine().loadScene(replay.scene);
        return;
    }
    Log::info("Ad Here 3");
    MobAdsNetwork::show();
    LevelSelection::LoadSceen();
}

}  // namespace spk
