#include "rooms/swimming_pool.h"

#include "platform/log.h"

namespace spk {
namespace {

// A picture of the room's or of the user interface: a sprite or an image.
void showPicture(GameObject& o, bool on) {
    if (auto* s = o.get<Sprite>()) s->enabled = on;
    if (auto* i = o.get<Image>()) i->enabled = on;
}

}  // namespace

Lookups SwimmingPoolController::looksUp() const {
    auto names = RoomController::looksUp();
    names.push_back("next");
    return names;
}

void SwimmingPoolController::startRoom() {
    moveButtonDue = true;
    moveButtonUp = false;
    MoveBtn->setActive(false);
    ++EffectCount;  // the pool has no hint wiggle; the count only moves on
    pauseDialog->setActive(false);
}

void SwimmingPoolController::update() {
    // At 33 or beyond, once a visit: two cleaning tasks counted in one frame
    // must not step over 33 and leave the water change out of reach.
    if (taskCount >= kMoveButtonTasks && moveButtonDue) {
        MoveBtn->setActive(true);
        moveButtonUp = true;
        moveButtonDue = false;
    }
    RoomController::update();
}

void SwimmingPoolController::pressTargets(const std::vector<GameObject*>& hit, Vec2 /*p*/) {
    GameObject& crack = named(row().repairEntry);
    if (!pressed(hit, crack)) return;
    MiniGame->setActive(true);
    partOf<BoxCollider2D>(crack).enabled = false;
    showSprite(row().repairPointer, false);
    Log::info("Btnpressed");
}

void SwimmingPoolController::floatingCleaned() { taskFinished("WaterGarbageCleaned", kFloatingButton); }

// Under the pause the vehicle must not be driven: the move button takes no
// press and its hint beside it goes dark and quiet. Once the vehicle has
// arrived (moveButtonUp cleared) the pause leaves them alone.
void SwimmingPoolController::freezeMoveButton(bool frozen) {
    partOf<Button>(*MoveBtn).interactable = !frozen;
    GameObject& next = named("next");
    showPicture(next, !frozen);
    if (auto* s = next.get<SoundSource>()) {
        s->enabled = !frozen;
        if (frozen) s->stop();
    }
}

void SwimmingPoolController::timeOver() {
    if (moveButtonUp) freezeMoveButton(true);
}

void SwimmingPoolController::PauseBtn() {
    RoomController::PauseBtn();
    if (moveButtonUp) freezeMoveButton(true);
}

void SwimmingPoolController::ResumeBtn() {
    RoomController::ResumeBtn();
    if (moveButtonUp) freezeMoveButton(false);
}

}  // namespace spk
