#include "rooms/room_controller.h"

#include "ads/mob_ads_network.h"
#include "flow/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace spk {

std::array<ReplayRoute, 4> replayRoutes() {
    return {ReplayRoute{_2BedRoom::CheckBedRoomSceneAd, _2BedRoom::CheckBedRoomScene},
            ReplayRoute{S3_WashRoom::CheckWashroomSceneAd, S3_WashRoom::CheckWashroomScene},
            ReplayRoute{S4_LivingRoom::CheckLivingroomSceneAd, S4_LivingRoom::CheckLivingroomScene},
            ReplayRoute{S5_SwimmingPool::CheckSwimmingpoolSceneAd, S5_SwimmingPool::CheckSwimmingpoolScene}};
}

void clearReplayFlags() {
    for (auto& r : replayRoutes()) r.flag = false;
}

namespace {

void stopCollider(Script& s, bool on) {
    if (GameObject* o = s.find("StopCollider"))
        if (auto* c = o->get<BoxCollider2D>()) c->enabled = on;
}

}  // namespace

void RoomController::start() {
    engine().camera().aspect = 1.5f;
    engine().timeScale = 1;
    stopCollider(*this, false);
}

void RoomController::PauseBtn() {
    Log::info("GAmePause");
    engine().timeScale = 0;
    stopCollider(*this, true);
    PasueDialog->setActive(true);
}

void RoomController::ResumeBtn() {
    engine().timeScale = 1;
    stopCollider(*this, false);
    PasueDialog->setActive(false);
}

void RoomController::HomeBtn() {
    GameManager::Instance().FalshCurrentSceneCheck = true;
    engine().loadScene(6);
    MobAdsNetwork::instance->ShowInterstitial();
}

void RoomController::RePlaySceen() {
    GameManager::Instance().FalshCurrentSceneCheck = false;
    ReplayRoute r = replay();
    r.flag = true;
    r.scene = engine().scene().number;
    engine().loadScene(6);
}

void RoomController::SelectionBtn() {
    engine().timeScale = 1;
    stopCollider(*this, false);
    engine().loadScene("1-Selection");
}

}  // namespace spk
