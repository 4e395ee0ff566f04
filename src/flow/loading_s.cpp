/*
 * Each frame update() moves the bar and the dot, and once the bar is full it calls route() to
 * leave for the next scene. destinationReady() and route() test the same cases in the same order
 * (home, a pending replay, the selection's choice), so the bar waits for the scene that route()
 * will load; keep the two in step.
 */
#include "flow/loading_s.h"

#include "ads/mob_ads_network.h"
#include "game/game_manager.h"
#include "flow/level_selection.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "game/house.h"

namespace spk {
namespace {

// While the scene the bar leads to is still on its way, the bar waits here.
constexpr float kWaitingFill = 0.9f;

// The first room with a replay pending, in the house's order.
const HouseRoom* pendingReplay() {
    for (const HouseRoom& room : kHouse)
        if (replayOf(room.id).pending) return &room;
    return nullptr;
}

}  // namespace

void LoadingScreen::start() {
    engine().timeScale = 1;
    bar->fillAmount = 0;
    // The flag is static and still false from an earlier loading screen; without this the bar
    // would stand still.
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
    float end = destinationReady() ? 1.0f : kWaitingFill;
    fill.fillAmount = std::min(end, fill.fillAmount + barValue * engine().deltaTime());
    GameObject& dot = *barDot;
    // The test precedes the step, so the dot can end up to one step beyond 1.8.
    if (dot.position().x <= 1.8f) dot.setPosition(dot.position() + Vec3{dotValue * engine().deltaTime(), 0, 0});
}

bool LoadingScreen::destinationReady() const {
    if (GameManager::Instance().homeAfterLoading) return engine().sceneReady(kMenuScene);
    if (const HouseRoom* room = pendingReplay()) return engine().sceneReady(replayOf(room->id).scene);
    const std::string* chosen = LevelSelection::chosenScene();
    // No choice counts as ready, because LoadSceen() then loads the menu scene instead.
    return !chosen || engine().sceneReady(*chosen);
}

void LoadingScreen::route() {
    if (GameManager::Instance().homeAfterLoading) {
        Log::info("Ad Here 1");
        MobAdsNetwork::show();
        engine().loadScene(kMenuScene);
        return;
    }
    // Only the first room's replay logs.
    if (const HouseRoom* room = pendingReplay()) {
        Replay& replay = replayOf(room->id);
        if (room->id == kHouse[0].id) Log::info("Ad Here 2");
        // Cleared before leaving, or the next loading screen would take this replay again.
        replay.pending = false;
        MobAdsNetwork::show();
        engine().loadScene(replay.scene);
        return;
    }
    Log::info("Ad Here 3");
    MobAdsNetwork::show();
    LevelSelection::LoadSceen(engine());
}

}  // namespace spk
