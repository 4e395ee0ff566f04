#include "rooms/swimming_pool.h"

#include "ads/mob_ads_network.h"
#include "ads/parental_gate.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/swimming_pool/tiles_repair.h"
#include "repairs/swimming_pool/water_changing.h"
#include "rooms/room_registry.h"

namespace spk {
namespace {

// A picture of the room's or of the user interface: a sprite or an image.
void showPicture(GameObject& o, bool on) {
    if (auto* s = o.get<Sprite>()) s->enabled = on;
    if (auto* i = o.get<Image>()) i->enabled = on;
}

}  // namespace

void S5_SwimmingPool::resetRoom() {
    resetCounters();
    MoveBtnShow = true;
    MOveBtsOn = false;
    MiniGameStart = false;
}

void S5_SwimmingPool::startRoom() {
    MoveBtn->setActive(false);
    ++EffectCount;  // the pool has no hint wiggle; the count only moves on
    PasueDialog->setActive(false);
}

void S5_SwimmingPool::update() {
    // At 33 or beyond, once a visit: two cleaning tasks counted in one frame
    // must not step over 33 and leave the water change out of reach.
    if (taskCount >= kMoveButtonTasks && MoveBtnShow) {
        MoveBtn->setActive(true);
        MOveBtsOn = true;
        MoveBtnShow = false;
    }
    RoomController::update();
}

void S5_SwimmingPool::endOfCleaning() {
    if (!MiniGameStart) {
        find("CrackPointing")->get<Sprite>()->enabled = true;
        find("tilecrack")->get<BoxCollider2D>()->enabled = true;
        Log::info("BtnInd");
        MiniGameStart = true;
    }
    find("TaskSound")->get<SoundSource>()->play();
    ObjectId bar = TaskBar->id();
    engine().tweens().moveX(*TaskBar, 5.45f,
                            {.duration = 1, .ease = Ease::Linear, .onComplete = [bar] {
                                 if (GameObject* b = Engine::current().resolve(bar))
                                     b->setActive(false);
                             }});
}

void S5_SwimmingPool::pressTargets(Vec2 p) {
    GameObject& crack = *find("tilecrack");
    if (!pressTargetHit(crack, p)) return;
    MiniGame->setActive(true);
    crack.get<BoxCollider2D>()->enabled = false;
    find("CrackPointing")->get<Sprite>()->enabled = false;
    Log::info("Btnpressed");
}

void S5_SwimmingPool::WaterGarbagClean() {
    familyCleaned("WaterGarbageCleaned", 3);
}

// Under the pause the vehicle must not be driven: the move button takes no
// press and its hint beside it goes dark and quiet. Once the vehicle has
// arrived (MOveBtsOn cleared) the pause leaves them alone.
void S5_SwimmingPool::freezeMoveButton(bool frozen) {
    find("MoveBtn")->get<Button>()->interactable = !frozen;
    GameObject& next = *find("next");
    showPicture(next, !frozen);
    if (auto* s = next.get<SoundSource>()) {
        s->enabled = !frozen;
        if (frozen) s->stop();
    }
}

void S5_SwimmingPool::PauseBtn() {
    RoomController::PauseBtn();
    if (MOveBtsOn) freezeMoveButton(true);
}

void S5_SwimmingPool::ResumeBtn() {
    RoomController::ResumeBtn();
    if (MOveBtsOn) freezeMoveButton(false);
}

void S5_SwimmingPool::EndSceen() {
    find("EndBtns")->get<Animator>()->enabled = true;
    find("task")->get<ParticleEmitter>()->play();
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void S5_SwimmingPool::unlockLastRoom() {
    if (engine().settings().get("LockLevel") < kRow.lockLevel)
        engine().settings().set("LockLevel", kRow.lockLevel);
}

void S5_SwimmingPool::RePlay() {
    engine().loadScene("1-Selection");
}

// A link out of the game waits behind the grown-up check, as in the menu.
void S5_SwimmingPool::RateUs() {
    std::string link = "market://details?id=" + rateUsLink;
    ParentalGate::ask([link] { Engine::current().openLink(link); });
}

// The setting first: outside a frame the load replaces this scene at once.
void S5_SwimmingPool::EndHomeBtn() {
    unlockLastRoom();
    engine().loadScene("Mainmenu");
}

void S5_SwimmingPool::EndSelectionBtn() {
    unlockLastRoom();
    engine().loadScene("1-Selection");
}

void registerSwimmingPool(ScriptRegistry& r) {
    // addRoom binds "PauseBtn" and "ResumeBtn" to the pool's own.
    addRoom<S5_SwimmingPool>(r, "S5_SwimmingPool")
        .field("MoveBtn", &S5_SwimmingPool::MoveBtn)
        .field("rateUsLink", &S5_SwimmingPool::rateUsLink)
        .op("WaterGarbagClean", &S5_SwimmingPool::WaterGarbagClean)
        .op("EndSceen", &S5_SwimmingPool::EndSceen)
        .op("RePlay", &S5_SwimmingPool::RePlay)
        .op("RateUs", &S5_SwimmingPool::RateUs)
        .op("EndHomeBtn", &S5_SwimmingPool::EndHomeBtn)
        .op("EndSelectionBtn", &S5_SwimmingPool::EndSelectionBtn);
    registerWaterChange(r);
    registerTilesRepair(r);
}

}  // namespace spk
