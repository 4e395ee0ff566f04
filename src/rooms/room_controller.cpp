/*
 * Carries a room from its first frame through cleaning and repair to the way out. start() resets
 * the counters, update() then watches taskCount, and at the row's total endOfCleaning() opens the
 * repair's entry. A press is resolved once by pressedTargets(), and straighten() and the room's
 * own pressTargets() both work from that one list. The finished repair comes back through
 * EndBtnIn(), which brings up the next-room button or the end screen. Differences between rooms
 * come from tables picked by id_, and taskCount, EffectCount and cheerCount are shared with the
 * derived rooms.
 */
#include "rooms/room_controller.h"

#include <algorithm>
#include <cmath>

#include "ads/mob_ads_network.h"
#include "ads/parental_gate.h"
#include "game/celebration.h"
#include "game/decorative_motion.h"
#include "game/game_manager.h"
#include "interaction/garbage_drag.h"
#include "interaction/placement_drag.h"
#include "platform/log.h"

namespace spk {
namespace {

// The cheers "Cheer1" ... "Cheer12" take turns.
constexpr int kCheers = 12;

// A scene without the object is passed over, so start(), pause and resume can call this in any
// room.
void stopCollider(const GameScript& s, bool on) {
    if (GameObject* o = s.findOptional("StopCollider")) s.partOf<BoxCollider2D>(*o).enabled = on;
}

}  // namespace

// The press area is in screen coordinates, hence the conversion of the world point p. The collider
// is tested first because the area is dereferenced without a check of its own.
bool pressTargetHit(const Engine& e, const GameObject& target, Vec2 p) {
    auto* c = target.get<BoxCollider2D>();
    GameObject* taken = e.pressTakenBy();
    return c && c->live() && (!taken || taken == &target) && e.pressArea(target)->contains(e.worldToScreen(p));
}

// With gaps of 0.3 and 0.1 and no box holding p, only the second target is returned; if a third
// box holds p, its gap is 0 and it alone is returned.
std::vector<GameObject*> pressedTargets(const Engine& e, const std::vector<GameObject*>& targets, Vec2 p) {
    std::vector<GameObject*> own;
    GameObject* nearest = nullptr;
    float nearestGap = INFINITY;
    for (GameObject* t : targets) {
        if (!t || !pressTargetHit(e, *t, p)) continue;
        // pressTargetHit() has already established that the collider exists.
        float gap = t->get<BoxCollider2D>()->worldBounds().distanceTo(p);
        if (gap == 0) own.push_back(t);
        else if (gap < nearestGap) nearest = t, nearestGap = gap;
    }
    if (own.empty() && nearest) own.push_back(nearest);
    return own;
}

bool pressed(const std::vector<GameObject*>& hit, const GameObject& target) {
    return std::find(hit.begin(), hit.end(), &target) != hit.end();
}

// Lists the objects this class later finds by name, with the component kinds it needs on them. A
// new lookup by name belongs here too; derived rooms append theirs to this list.
Lookups RoomController::looksUp() const {
    Lookups names = GarbageDrag::lookupsOf(id_);
    names.push_back("Celebration");
    declare(names, {"TaskSound"}, {Kind::Sound});
    declare(names, {row().repairPointer}, {Kind::Sprite});
    declare(names, {row().repairEntry}, {Kind::Collider2D});
    if (row().cheerAtBarExit) declare(names, {"YourRBest"}, {Kind::Sound});
    for (int i = 1; i <= kCheers; ++i) declare(names, {"Cheer" + std::to_string(i)}, {Kind::Sound});
    for (int i = 1; i <= rowOf(kPlacements, id_).objects; ++i) names.push_back("P" + std::to_string(i));
    for (int i = 1; i <= row().taskButtons; ++i) names.push_back("TaskBtn" + std::to_string(i));
    for (std::string& t : tapTargets()) names.push_back(std::move(t));
    // tapTargets() gave bare names; here the crooked things also get the kinds that straighten()
    // switches off and recolours.
    for (const CrookedThing& c : kCrooked)
        if (c.room == id_) declare(names, {c.name}, {Kind::Collider2D, Kind::Sprite});
    if (*row().pressSound) declare(names, {row().pressSound}, {Kind::Sound});
    if (!tapTargets().empty()) declare(names, {"BtnParticles"}, {Kind::Particles});
    if (endsGame(id_)) {
        declare(names, {"EndBtns"}, {Kind::Animator});
        declare(names, {"task"}, {Kind::Particles});
    }
    // What a room may do without: the idle hand, the level timer, the pause's press stopper.
    names.push_back(Lookup::optional("IdleHand"));
    names.push_back(Lookup::optional("TimerText"));
    names.push_back(Lookup::optional("StopCollider", {Kind::Collider2D}));
    return names;
}

// The order is the priority: things still to be tapped, then the repair's entry, then the
// next-room button.
std::optional<NextStep> RoomController::nextStep() const {
    for (const std::string& name : tapTargets())
        if (const GameObject* o = findOptional(name); takesPress(o)) return NextStep::tap(o->position().xy());
    if (const GameObject* entry = findOptional(row().repairEntry); takesPress(entry))
        return NextStep::tap(entry->position().xy(), Prompt::Fix);
    if (nextSceneBtn && nextSceneBtn->activeInHierarchy()) return NextStep::tap(engine().drawnWorld(*nextSceneBtn));
    return std::nullopt;
}

void RoomController::start() {
    engine().camera().aspect = 1.5f;
    counters = {};
    taskCount = 0;
    EffectCount = 0;
    cheerCount = 1;
    repairArmed_ = false;
    endOfCleaningDone_ = false;
    // The counters must be reset before this hook, since rooms use them in it: the WashRoom's hint
    // walk raises EffectCount from 0 to 1 and so begins at "P1".
    startRoom();
    if (GameObject* timer = findOptional("TimerText")) timer->setActive(timedPlay(engine().settings()));
    if (nextSceneBtn) nextSceneBtn->setActive(false);
    // HomeBtn() and replayScene() leave a paused room without restoring the time scale, so each
    // room sets it for itself.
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
        // Set before the call, so the ending runs once even though taskCount stays at or above the
        // total.
        endOfCleaningDone_ = true;
        endOfCleaning();
    }
    if (engine().pointer().wentDown && engine().reaches(*owner)) {
        // The room's press targets compete for a press (pressedTargets).
        std::vector<GameObject*> targets;
        for (const std::string& name : tapTargets()) targets.push_back(findOptional(name));
        // The entry competes from the start, but pressTargetHit() turns it down while its collider
        // is off.
        targets.push_back(findOptional(row().repairEntry));
        std::vector<GameObject*> hit = pressedTargets(engine(), targets, p);
        straighten(hit, p);
        pressTargets(hit, p);
    }
}

std::vector<std::string> RoomController::tapTargets() const {
    std::vector<std::string> names;
    for (const CrookedThing& c : kCrooked)
        if (c.room == id_) names.push_back(c.name);
    return names;
}

void RoomController::straighten(const std::vector<GameObject*>& hit, Vec2 p) {
    for (const CrookedThing& c : kCrooked) {
        if (c.room != id_) continue;
        GameObject& o = named(c.name);
        if (!pressed(hit, o)) continue;
        // With its collider off the thing can't be hit again, so it counts one task only.
        partOf<BoxCollider2D>(o).enabled = false;
        engine().tweens().rotateTo(o, {0, 0, c.straight}, {.duration = 1, .ease = Ease::OutBack});
        if (auto* a = o.get<Animator>()) a->enabled = false;
        partOf<Sprite>(o).color = {1, 1, 1, 1};
        pressReward(p);
        // update() has already compared the total in this frame, so a last task counted here ends
        // the cleaning on the next one.
        TaskIncrement();
    }
}

void RoomController::endOfCleaning() {
    const RoomRow& r = row();
    if (!repairArmed_) {
        showSprite(r.repairPointer, true);
        part<BoxCollider2D>(r.repairEntry).enabled = true;
        if (*r.armLog) Log::info(r.armLog);
        repairArmed_ = true;
    }
    if (!r.cheerAtBarExit) play("TaskSound");
    Celebration::celebrate(*this, Celebration::Moment::Cleaned);
    // The bar's delay comes before its one-second slide: a row with 0.2 reaches the callback after
    // 1.2 seconds.
    engine().tweens().moveX(*TaskBar, engine().pastTheScreen(r.barExitX),
                            {.duration = 1, .delay = r.barExitDelay, .ease = Ease::Linear,
                             .onComplete = later(*this, [](RoomController& room) {
                                 room.TaskBar->setActive(false);
                                 // Only the first row goes on from here: its 35 becomes 36 and the
                                 // text reads "36/35". endOfCleaningDone_ is already set, so this
                                 // starts no second ending.
                                 if (!room.row().cheerAtBarExit) return;
                                 room.play("TaskSound");
                                 room.play("YourRBest");
                                 // One past the total, as the counter has always shown it.
                                 room.taskCount = room.row().totalTasks + 1;
                             })});
}

void RoomController::TaskIncrement() {
    ++taskCount;
    IdleHand::success(*this);
    Log::info("Task Done =" + std::to_string(taskCount));
}

void RoomController::CheerSound() {
    IdleHand::success(*this);
    play("Cheer" + std::to_string(cheerCount));
    // After "Cheer12" the count would be 13, so it returns to 1; it stays within 1 to kCheers, the
    // names looksUp() declares.
    if (++cheerCount > kCheers) cheerCount = 1;
}

// Both calls read the current PointCount, so it must not change between them if the same marker is
// to go dark. An index outside Pointings makes at() throw.
void RoomController::ShowPointing() { Pointings.at(counters.PointCount)->setActive(true); }
void RoomController::StopPointing() { Pointings.at(counters.PointCount)->setActive(false); }

void RoomController::familyCleaned(StainFamily family) {
    const RoomRow& r = row();
    switch (family) {
        case StainFamily::Water: return taskFinished("WaterEnd", r.waterButton);
        case StainFamily::Web: return taskFinished("WebEnd", r.webButton);
        case StainFamily::Dirt: return taskFinished("DirtEnd", r.dirtButton);
        case StainFamily::Dust: return taskFinished("DustEnd", r.dustButton);
    }
}

// A button of 0 skips the greying, but the log and the resumed wobbles still happen. The kill has
// to precede BtnEffects(), whose loop visits the finished button as well.
void RoomController::taskFinished(const char* log, int button) {
    Log::info(log);
    if (button) {
        GameObject& b = named("TaskBtn" + std::to_string(button));
        if (auto* image = b.get<Image>()) image->color = btnBlur;
        else if (auto* sprite = b.get<Sprite>()) sprite->color = btnBlur;
        engine().tweens().kill(b.id());  // its wobble ends for good
    }
    BtnEffects();
}

// Buttons without an enabled ButtonEffect1 are left as they are.
void RoomController::BtnEffects() {
    for (int i = 1; i <= row().taskButtons; ++i) {
        GameObject& b = named("TaskBtn" + std::to_string(i));
        if (auto* wobble = b.script<ButtonEffect1>(); wobble && wobble->enabled)
            engine().tweens().resume(b.id(), Facility::Group);
    }
}

void RoomController::pressReward(Vec2 p) {
    if (const char* sound = row().pressSound; *sound) {
        play(sound);
        named("BtnParticles").setPosition({p.x, p.y, 0});
    }
    part<ParticleEmitter>("BtnParticles").play();
    CheerSound();
}

void RoomController::EndBtnIn() {
    // The last room returns here, so "EndSceenSound" is needed only in the others.
    if (endsGame(id_)) return endScreen();
    SoundSource& s = part<SoundSource>("EndSceenSound");
    s.stop();
    s.enabled = false;  // switched off, it stays silent
    if (nextSceneBtn) nextSceneBtn->setActive(true);
    part<ParticleEmitter>("task").play();
    Celebration::celebrate(*this, Celebration::Moment::Repaired);
}

void RoomController::endScreen() {
    part<Animator>("EndBtns").enabled = true;
    part<ParticleEmitter>("task").play();
    Celebration::celebrate(*this, Celebration::Moment::Repaired);
    MobAdsNetwork::show();
}

void RoomController::RePlay() { engine().loadScene("1-Selection"); }

// A link out of the game waits behind the grown-up check, as in the menu.
void RoomController::RateUs() {
    std::string link = "market://details?id=" + rateUsLink;
    // The callback keeps its own copy of the link and a reference to the engine, not this
    // controller, so the answer may come after the room is gone.
    ParentalGate::ask([&e = engine(), link] { e.openLink(link); });
}

// The setting first: outside a frame the load replaces this scene at once.
void RoomController::EndHomeBtn() {
    unlockAfter(id_, engine().settings());
    engine().loadScene("Mainmenu");
}

void RoomController::EndSelectionBtn() {
    unlockAfter(id_, engine().settings());
    engine().loadScene("1-Selection");
}

// Counts up before it looks: from 0, with "P1" already placed and "P2" not, it returns "P2" and
// leaves EffectCount at 2. At the end the count rests one past the last object, and a caller
// wanting another round must reset it.
GameObject* RoomController::nextMisplaced() {
    while (++EffectCount <= rowOf(kPlacements, id_).objects)
        if (GameObject& p = named("P" + std::to_string(EffectCount)); p.script<PlacementDrag>()) return &p;
    return nullptr;
}

// resumed by ResumeBtn(), which undoes the same three things: time, press stopper and dialog. An
// override should call this one, as the pool's does.
void RoomController::PauseBtn() {
    Log::info("GAmePause");
    engine().timeScale = 0;
    stopCollider(*this, true);
    pauseDialog->setActive(true);
}

void RoomController::ResumeBtn() {
    engine().timeScale = 1;
    stopCollider(*this, false);
    pauseDialog->setActive(false);
}

void RoomController::HomeBtn() {
    // The flag lives in GameManager and outlasts the scene, so both ways into the loading scene
    // set it, and before the load.
    GameManager::Instance().homeAfterLoading = true;
    engine().loadScene(kLoadingScene);
    MobAdsNetwork::show();
}

void RoomController::replayScene() {
    GameManager::Instance().homeAfterLoading = false;
    // The room's replay record carries the running scene's number across the loading scene.
    replayOf(id_) = {.pending = true, .scene = engine().scene().number};
    engine().loadScene(kLoadingScene);
}

void RoomController::SelectionBtn() {
    // Leaving from the pause, time and the press stopper are put back; the dialog goes with the
    // scene.
    engine().timeScale = 1;
    stopCollider(*this, false);
    engine().loadScene("1-Selection");
}

void RoomController::NextBtn() {
    engine().loadScene("1-Selection");
    unlockAfter(id_, engine().settings());
}

}  // namespace spk
