#include "flow/loading_s.h"

#include "ads/mob_ads_network.h"
#include "flow/game_manager.h"
#include "flow/level_selection.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/room_controller.h"

namespace spk {

void LoadingS::start() {
    engine().timeScale = 1;
    bar->fillAmount = 0;
    updateCheck = true;
    barValue = 0.1f;
    dotValue = 0.38f;
}

void LoadingS::update() {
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

void LoadingS::route() {
    auto& ads = MobAdsNetwork::instance;
    if (GameManager::Instance().FalshCurrentSceneCheck) {
        Log::info("Ad Here 1");
        ads->ShowInterstitial();
        engine().loadScene(0);
        return;
    }
    // The replay flags in room order; only the Bedroom's route logs.
    auto routes = replayRoutes();
    for (size_t i = 0; i < routes.size(); ++i) {
        if (!routes[i].flag) continue;
        if (i == 0) Log::info("Ad Here 2");
        routes[i].flag = false;
        ads->ShowInterstitial();
        engine().loadScene(routes[i].scene);
        return;
    }
    Log::info("Ad Here 3");
    ads->ShowInterstitial();
    _1Selection::LoadSceen();
}

}  // namespace spk
