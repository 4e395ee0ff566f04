/*
 * Runs the water change from button presses, timed calls and tween endings. A press of the move
 * button starts or resumes a drive and its release halts it; when a drive arrives, the press
 * handler runs again and, judging by the vehicle's position, sets up what comes next. MoveCount
 * tells the way out from the way back and changes once the pool has drained. After the second
 * drive the rest needs no input: the pump comes in, works and leaves by timers and tweens.
 */
#include "repairs/swimming_pool/water_changing.h"

#include <functional>
#include <string>

#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/swimming_pool.h"

namespace spk {
namespace {

constexpr float kTyreTurn = 2080;  // degrees the tyres turn towards, starting over when there
constexpr float kTyreSpeed = 280;  // degrees per second
constexpr float kFanTurn = -5080;
constexpr float kFanSpeed = 980;
constexpr float kPumpIn = 3.44f, kPumpOut = 6.34f;  // the pump's world x
constexpr float kDrainSeconds = 4.5f;
constexpr float kPumpSeconds = 5.3f;

// Turns about z towards `towards` degrees and starts over, until killed.
void spin(Tweens& tw, GameObject& o, float towards, float speed) {
    // A spin still running is ended first, so repeated presses don't stack. At 280 degrees per
    // second the tyres' 2080 take about 7.4 seconds before the loop starts over.
    tw.kill(o.id());
    tw.rotateBy(o, towards, {.speed = speed, .ease = Ease::Linear, .loops = -1, .loopType = LoopType::Restart});
}

}  // namespace

std::optional<NextStep> WaterChange::nextStep() const {
    // The truck moves while its button is held.
    if (Movebtn->activeInHierarchy()) return NextStep::hold(engine().drawnWorld(*Movebtn));
    // pipeButton() enables this button when the vehicle has arrived. While the water drains or the
    // pump works neither button qualifies, so there is no step to show.
    const GameObject& pipe = named("PipeBtn");
    if (auto* b = pipe.get<Button>(); b && b->enabled && pipe.activeInHierarchy())
        return NextStep::tap(engine().drawnWorld(pipe));
    return std::nullopt;
}

void WaterChange::start() {
    MoveCount = 1;
    // Taken before a shake can shift the vehicle; drive() puts it back to this height.
    restY_ = Moveobj->localPosition.y;
    // On a wide screen the vehicle waits past the screen's edge, not beside the pool in sight.
    Moveobj->localPosition.x = engine().pastTheScreen(Moveobj->localPosition.x);
}

// `target` is a local x. The first press creates the tween; driving_ stays true through halts, so
// later presses go straight to the resume.
void WaterChange::drive(float target) {
    auto& tw = engine().tweens();
    GameObject& vehicle = *Moveobj;
    // A stop's shake still settling would pull the vehicle back as it sets off.
    tw.kill(vehicle.id(), Facility::Motion);
    vehicle.localPosition.y = restY_;
    if (!driving_) {
        driving_ = true;
        // The drive has a facility of its own, so a shake can be killed without ending it. The way
        // back, from -2.92 to -9.03, is 6.11 units, about 3.1 seconds of holding at speed 2.
        tw.moveLocalX(
            vehicle, target,
            {.speed = kDriveSpeed,
             .ease = Ease::Linear,
             .facility = Facility::Group,
             .onComplete = [&e = engine(), id = scriptId, target] {
                 auto* s = dynamic_cast<WaterChange*>(e.resolveScript(id));
                 if (!s) return;
                 // Cleared on arrival, so the way back gets a tween of its own.
                 s->driving_ = false;
                 s->Moveobj->localPosition.x = target;  // exactly there, for the arrival test
                 s->call("RightMove");
             }});
    }
    tw.resume(vehicle.id(), Facility::Group);
}

void WaterChange::shake() {
    engine().tweens().shake(*Moveobj, 0.02f, 10, 90, true, {.duration = 0.1f});
}

// The tyres turn and the engine hums while the vehicle drives.
void WaterChange::spinTyres(float towards) {
    // `towards` is negative on the way to the pool and positive on the way back, which reverses
    // the wheels.
    for (int i = 1; i <= 3; ++i)
        spin(engine().tweens(), named("tyre" + std::to_string(i)), towards, kTyreSpeed);
    if (auto* hum = Moveobj->get<SoundSource>()) hum->play();
}

void WaterChange::stopTyres() {
    // Ended rather than paused: a spin turns by an amount, so the next press can start a new one
    // from the present angle.
    for (int i = 1; i <= 3; ++i)
        engine().tweens().kill(named("tyre" + std::to_string(i)).id());
    if (auto* hum = Moveobj->get<SoundSource>()) hum->stop();
}

// The pipe button is drawn only while it can be pressed.
void WaterChange::pipeButton(bool usable) {
    GameObject& b = named("PipeBtn");
    // nextStep() tests this same flag, so the hint and the button agree.
    partOf<Button>(b).enabled = usable;
    if (auto* image = b.get<Image>()) image->enabled = usable;
}

// Runs on the press and once more when a drive ends: short of the target it drives, at the target
// it takes the arrival branch.
void WaterChange::RightMove() {
    if (auto* pulse = Movebtn->get<Animator>()) pulse->enabled = false;
    float x = Moveobj->localPosition.x;
    if (MoveCount == 1) {
        // The drive's end sets x to exactly kAtPool, which makes this false. A value slightly
        // below, such as -2.9201, would start another drive instead of arriving.
        if (x < kAtPool) {
            drive(kAtPool);
            spinTyres(-kTyreTurn);
        } else {
            Log::info("Close btn");
            Movebtn->setActive(false);
            play("DropSound3");
            RoomController::of<SwimmingPoolController>(*this).moveButtonUp = false;
            pipeButton(true);
            showSprite("PipePointing", true);
            shake();
            stopTyres();
        }
    }
    if (MoveCount == 2) {
        // The mirror of the way out: at -2.92 this is true and the vehicle drives left; at -9.03
        // it is false, and the arrival counts a task and calls the pump a second later.
        if (x > kAway) {
            drive(kAway);
            spinTyres(kTyreTurn);
        } else {
            Movebtn->setActive(false);
            RoomController::of<SwimmingPoolController>(*this).moveButtonUp = false;
            Log::info("WaterRemoved");
            play("DropSound3");
            RoomController::of<SwimmingPoolController>(*this).TaskIncrement();
            invoke("WaterPumpIN", 1);
            stopTyres();
        }
    }
}

void WaterChange::RightStop() {
    if (auto* pulse = Movebtn->get<Animator>()) pulse->enabled = true;
    // driving_ is left true, so the next press continues this same tween from where it halted.
    engine().tweens().pause(Moveobj->id(), Facility::Group);
    shake();
    stopTyres();
}

void WaterChange::PipeBtn() {
    showSprite("PipePointing", false);
    GameObject& pipe = named("pipe");
    partOf<Sprite>(pipe).enabled = true;
    if (auto* flow = pipe.get<SoundSource>()) flow->play();  // the old water running out
    // Switched off at once, so a second tap can't schedule MoveBack() twice.
    pipeButton(false);
    part<Animator>("water").enabled = true;
    invoke("MoveBack", kDrainSeconds);
}

void WaterChange::MoveBack() {
    RoomController::of<SwimmingPoolController>(*this).CheerSound();
    GameObject& done = named("Particle1");
    partOf<SoundSource>(done).play();
    partOf<ParticleEmitter>(done).play();
    GameObject& pipe = named("pipe");
    partOf<Sprite>(pipe).enabled = false;
    if (auto* flow = pipe.get<SoundSource>()) flow->stop();
    Movebtn->setActive(true);
    // The space at the end is part of the object's name. The arrow may have a Sprite or an Image,
    // and whichever is there gets the new picture.
    GameObject& arrow = named("next ");
    if (auto* s = arrow.get<Sprite>()) s->picture = leftArrow;
    if (auto* i = arrow.get<Image>()) i->picture = leftArrow;
    MoveCount = 2;
}

void WaterChange::WaterPumpIN() {
    // The refill waits for the pump to arrive; then the water's clip, the sound and the fan begin
    // together, and WaterPumpOut() stops the sound and the fan 5.3 seconds later.
    engine().tweens().moveX(named("WaterPump"), kPumpIn,
                            {.duration = 1.4f,
                             .ease = Ease::Linear,
                             .onComplete = later(*this, [](WaterChange& s) {
                                 s.part<Animator>("water").play("PoolWater Anim Show");
                                 s.invoke("WaterPumpOut", kPumpSeconds);
                                 s.play("WaterPump");
                                 spin(s.engine().tweens(), s.named("fan"), kFanTurn, kFanSpeed);
                             })});
}

void WaterChange::WaterPumpOut() {
    part<SoundSource>("WaterPump").stop();
    play("youDidIt");
    play("TaskSound");
    part<ParticleEmitter>("Particle1").play();
    // The fan's loop has no end of its own, so it must be killed here.
    engine().tweens().kill(named("fan").id());
    showSprite("Caustic1", true);
    showSprite("Caustic2", true);
    engine().tweens().moveX(
        named("WaterPump"), engine().pastTheScreen(kPumpOut),
        {.duration = 0.5f, .ease = Ease::Linear, .onComplete = later(*this, [](WaterChange& w) {
                                                     RoomController::of<SwimmingPoolController>(w).TaskIncrement();
                                                 })});
}

void registerWaterChange(ScriptRegistry& r) {
    // Delayed calls and the end of a drive reach these methods by name, so the strings must match
    // those in the code above.
    r.add<WaterChange>("S5_WaterChanging")
        .field("Movebtn", &WaterChange::Movebtn)
        .field("Moveobj", &WaterChange::Moveobj)
        .field("leftArrow", &WaterChange::leftArrow)
        .op("RightMove", &WaterChange::RightMove)
        .op("RightStop", &WaterChange::RightStop)
        .op("PipeBtn", &WaterChange::PipeBtn)
        .op("MoveBack", &WaterChange::MoveBack)
        .op("WaterPumpIN", &WaterChange::WaterPumpIN)
        .op("WaterPumpOut", &WaterChange::WaterPumpOut);
}

}  // namespace spk
