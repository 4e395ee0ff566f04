#include "rooms/room_controller.h"

#include "ads/mob_ads_network.h"
#include "flow/decorative_motion.h"
#include "flow/game_manager.h"
#include "flow/timer_script.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/rooms.h"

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

bool pressTargetHit(const GameObject& target, Vec2 p) {
    auto* c = target.get<BoxCollider2D>();
    return c && c->live() && c->worldBounds().contains(p);
}

namespace {

void stopCollider(Script& s, bool on) {
    if (GameObject* o = s.find("StopCollider"))
        if (auto* c = o->get<BoxCollider2D>()) c->enabled = on;
}


}  // namespace

void RoomController::start() {
    engine().camera().aspect = 1.5f;
    resetRoom();
    taskCount = 0;
    EffectCount = 0;
    cheerCount = 1;
    endOfCleaningDone_ = false;
    startRoom();
    if (GameObject* timer = find("TimerText")) timer->setActive(TimerScript::chosen(engine()));
    if (NextSceenBtn) NextSceenBtn->setActive(false);
    engine().timeScale = 1;
    stopCollider(*this, false);
}

void RoomController::update() {
    // Landscape is the only orientation the window offers.
    Vec2 p = engine().pointerWorld();
    if (Text* t = Tasktext.get()) t->text = std::to_string(taskCount) + "/" + std::to_string(row().totalTasks);
    // At the total or beyond, once: two tasks counted in one frame must not
    // step over the total and leave the room unfinished.
    if (taskCount >= row().totalTasks && !endOfCleaningDone_) {
        endOfCleaningDone_ = true;
        endOfCleaning();
    }
    if (engine().pointer().wentDown && engine().reaches(*owner)) pressTargets(p);
}

void RoomController::TaskIncrement() {
    ++taskCount;
    Log::info("Task Done =" + std::to_string(taskCount));
}

void RoomController::CheerSound() {
    if (GameObject* cheer = find("Cheer" + std::to_string(cheerCount)))
        if (auto* s = cheer->get<SoundSource>()) s->play();
    if (++cheerCount == 13) cheerCount = 1;
}

void RoomController::ShowPointing() { Pointings.at(pointCount())->setActive(true); }
void RoomController::StopPointing() { Pointings.at(pointCount())->setActive(false); }

void RoomController::familyCleaned(const char* log, int button) {
    Log::info(log);
    if (GameObject* b = find("TaskBtn" + std::to_string(button))) {
        if (auto* image = b->get<Image>()) image->color = btnBlur;
        else if (auto* sprite = b->get<Sprite>()) sprite->color = btnBlur;
        engine().tweens().kill(b->id());  // its wobble ends for good
    }
    BtnEffects();
}

void RoomController::WaterCleaned() { familyCleaned("WaterEnd", row().waterButton); }
void RoomController::WebCleaned() { familyCleaned("WebEnd", row().webButton); }
void RoomController::DirtCleaned() { familyCleaned("DirtEnd", row().dirtButton); }
void RoomController::DustCleaned() { familyCleaned("DustEnd", row().dustButton); }

void RoomController::BtnEffects() {
    for (int i = 1; i <= row().taskButtons; ++i)
        if (GameObject* b = find("TaskBtn" + std::to_string(i)))
            if (auto* wobble = b->script<ButtonEffect1>(); wobble && wobble->enabled)
                engine().tweens().resume(b->id(), Facility::Group);
}

void RoomController::pressReward(Vec2 p) {
    find("Lamp1")->get<SoundSource>()->play();
    GameObject& particles = *find("BtnParticles");
    particles.setPosition({p.x, p.y, 0});
    particles.get<ParticleEmitter>()->play();
    CheerSound();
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

void RoomController::NextBtn() {
    engine().loadScene("1-Selection");
    if (engine().settings().get("LockLevel") < row().lockLevel) engine().settings().set("LockLevel", row().lockLevel);
}

}  // namespace spk
