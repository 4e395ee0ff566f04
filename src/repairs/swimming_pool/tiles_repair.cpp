/*
 * Moves the repair from stage to stage by passing control between two scripts. A pointer drag
 * brings a tool near its tile, the drag script starts a hop and leaves, and the landing calls back
 * into TilesRepair, which waits out the work and then sets up the next tile or the next stage.
 * Static counters shared by both scripts say which tile is being worked on. A tool with a second
 * tile to do is moved to a new resting place and given a fresh drag script.
 */
#include "repairs/swimming_pool/tiles_repair.h"

#include <functional>
#include <string>

#include "game/decorative_motion.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/swimming_pool.h"

namespace spk {
namespace {

constexpr float kHopHeight = 0.7f;
constexpr float kHopSeconds = 0.5f;
constexpr int kPlacedTileOrder = 45;
// World positions where the hammer and the gun rest for their second tile; the fresh drag script
// takes the place it finds as the spot to go back to.
const Vec3 kHammerSecondPlace{3.7f, -2.56f, 0};
const Vec3 kGunSecondPlace{2.86f, -1.76f, 0};
const Vec3 kNewTileWaits{-2.96f, -2.43f, 0};  // local

// numbered("Tile", 2) gives "Tile2"; the counters run from 1 to match these object names.
std::string numbered(const char* word, int n) {
    return word + std::to_string(n);
}
SwimmingPoolController& room(const GameScript& via) { return RoomController::of<SwimmingPoolController>(via); }
TilesRepair& miniGame(const GameScript& via) { return via.scriptOn<TilesRepair>("MiniGame"); }

// A hop to a point of the object's parent's frame, one arc, linear.
void hopLocal(Tweens& tweens, GameObject& o, Vec3 local, float seconds, float delay, std::function<void()> done) {
    // The jump takes a world point, so a local target goes through the parent's frame first;
    // without a parent it is used as it is. Z becomes 0 whatever `local` holds.
    Vec2 w = o.parent() ? o.parent()->toWorld(local.xy()) : local.xy();
    tweens.jump(
        o, {w.x, w.y, 0}, kHopHeight, 1,
        {.duration = seconds, .delay = delay, .ease = Ease::Linear, .onComplete = std::move(done)});
}

// Runs `fn` later with the repair and the object, if both are still there.
std::function<void()> onObject(const GameScript& via, GameObject& o, void (*fn)(TilesRepair&, GameObject&)) {
    // The ids are looked up again when the callback runs, so a repair or object removed in the
    // meantime makes it do nothing instead of reaching through a dead reference. The engine is
    // held by reference and must outlive the callback.
    uint64_t repair = miniGame(via).scriptId;
    ObjectId id = o.id();
    return [&e = via.engine(), repair, id, fn] {
        auto* r = dynamic_cast<TilesRepair*>(e.resolveScript(repair));
        GameObject* g = e.resolve(id);
        if (r && g) fn(*r, *g);
    };
}

// The tool-bar button's looping pulse: held still while its tool is in hand.
void holdButton(const GameScript& via, const char* name) {
    // Pausing leaves the pulse at whatever size it had reached, so the scale is then fixed at 0.9.
    // The tween is kept for restartButton() to start over.
    GameObject& b = via.named(name);
    via.engine().tweens().pause(b.id());
    b.localScale = {0.9f, 0.9f, 0};
}
void restartButton(const GameScript& via, const char* name) {
    via.engine().tweens().restart(via.named(name).id());
}

// The tool is put away after its work: hidden, its animation off.
void putAway(const GameScript& via, GameObject& tool) {
    // The object itself stays active, because the second round shows and drags the same one again.
    via.partOf<Sprite>(tool).enabled = false;
    if (auto* a = tool.get<Animator>()) a->enabled = false;
}

}  // namespace

// --- The sequence ------------------------------------------------------------

Lookups TilesRepair::looksUp() const {
    Lookups n{"Swimming Pool", "MiniGame"};
    declare(n, {"Hammer"}, {Kind::Sprite, Kind::Sound});
    declare(n, {"Gun"}, {Kind::Sprite, Kind::Collider3D});
    declare(n, {"hammer_BTN", "GroutGunBtn", "CrackPointing", "tilecrack2"}, {Kind::Sprite});
    declare(n, {"tilecrack"}, {Kind::Sprite, Kind::Collider2D});
    declare(n, {"BtnSounds", "DropSound3", "EndSceenSound"}, {Kind::Sound});
    // Two rounds of each stage use these numbered names; a third tile would need this loop and the
    // tests for 2 in HamerOut(), GroutOut() and arrive() changed together.
    for (int i = 1; i <= 2; ++i) {
        declare(n, {numbered("BtnParticles", i)}, {Kind::Particles});
        declare(n, {numbered("Tile", i)}, {Kind::Sprite});
        n.push_back(numbered("NewTile", i));
        declare(n, {numbered("groute", i)}, {Kind::Animator});
    }
    return n;
}

void TilesRepair::start() {
    // The counters are static and outlast this script, so a repair entered again must set them
    // back. TilesCount starts at 0 because tilesIn() raises it before use, while the other two
    // already name tile 1.
    HamerCount = 1;
    GroutCount = 1;
    TilesCount = 0;
    showSprite("CrackPointing", false);
}

void TilesRepair::HamerIn() {
    // Called when the hammer lands. The tile breaks 2.3 seconds later, which from the moment the
    // tool reached it makes 0.5 + 2.3 = 2.8 seconds.
    invoke("HamerOut", 2.3f);
    part<SoundSource>("Hammer").play();
}

// Ends one round of hammering. With HamerCount 1 it sends the hammer out again for tile 2; with 2
// it returns early, leaving the hammer hidden and without a drag script, and the grout stage
// follows half a second later.
void TilesRepair::HamerOut() {
    int n = HamerCount;
    GameObject& hammer = named("Hammer");
    partOf<SoundSource>(hammer).stop();
    play("BtnSounds");
    room(*this).CheerSound();
    part<ParticleEmitter>(numbered("BtnParticles", n)).play();
    // Just the pictures go: the tile object stays as the target that the gun and the new tile are
    // later measured against. Its first child must exist, as it is hidden too.
    GameObject& tile = named(numbered("Tile", n));
    partOf<Sprite>(tile).enabled = false;
    partOf<Sprite>(*tile.children().at(0)).enabled = false;
    putAway(*this, hammer);
    if (n == 2) {
        showSprite("hammer_BTN", false);
        invoke("GroutsTime", 0.5f);
        return;
    }
    // The place is set before the script is added, because HammerDrag::start() records the
    // position it finds. The picture stays hidden until the next press.
    hammer.setPosition(kHammerSecondPlace);
    hammer.localEuler = {};  // its swing may have stopped mid-way
    engine().addScript<HammerDrag>(hammer);
    restartButton(*this, "hammer_BTN");
    HamerCount = 2;
}

void TilesRepair::GroutsTime() {
    showSprite("GroutGunBtn", true);
    // The gun already carries a drag script, so for its first round that is switched on rather
    // than added, together with the collider that presses go through.
    GameObject& gun = named("Gun");
    gun.script<HammerDrag>()->enabled = true;
    partOf<BoxCollider3D>(gun).enabled = true;
}

void TilesRepair::GroutIn() {
    // The wait covers the gun's and the groute's animations, both started by the landing that
    // calls this.
    invoke("GroutOut", 3.6f);
}

void TilesRepair::GroutOut() {
    // The same two rounds as in HamerOut(), counted by GroutCount: 1 readies the gun for place 2,
    // while 2 leaves it put away and calls for the first new tile.
    int n = GroutCount;
    part<ParticleEmitter>(numbered("BtnParticles", n)).play();
    play("DropSound3");
    room(*this).CheerSound();
    GameObject& gun = named("Gun");
    putAway(*this, gun);
    if (n == 2) {
        showSprite("GroutGunBtn", false);
        invoke("tilesIn", 0.5f);
        return;
    }
    gun.setPosition(kGunSecondPlace);
    gun.localEuler = {};
    engine().addScript<HammerDrag>(gun);
    restartButton(*this, "GroutGunBtn");
    GroutCount = 2;
}

void TilesRepair::tilesIn() {
    // Raised first, so the calls bring NewTile1 and then NewTile2, and HammerDrag::tool()
    // recognises just the tile on stage.
    GameObject& tile = named(numbered("NewTile", ++TilesCount));
    // The drag script comes with the landing, after 0.5 + 0.65 = 1.15 seconds, so the tile can't
    // be dragged in flight and its start position is the waiting place.
    hopLocal(engine().tweens(), tile, kNewTileWaits, 0.65f, 0.5f, onObject(*this, tile, [](TilesRepair& r, GameObject& t) {
                 r.engine().addScript<HammerDrag>(t);
                 r.engine().addScript<ButtonEffect1>(t);
             }));
}

void TilesRepair::MiniGameEnd() {
    Log::info("End");
    invoke("EndMini", 1);
}

void TilesRepair::EndMini() {
    showSprite("tilecrack", false);
    showSprite("tilecrack2", false);
    play("EndSceenSound");
    room(*this).EndBtnIn();
    showSprite("CrackPointing", false);
    part<BoxCollider2D>("tilecrack").enabled = false;
    // Done last, because the object switched off is the one this script runs on.
    MiniGame->setActive(false);
}

// --- The tools ---------------------------------------------------------------

HammerDrag::Tool HammerDrag::tool() const {
    // The object's name decides. A new tile counts while its number equals TilesCount: once that
    // is 2, NewTile1 gives None and has no place to go to.
    const std::string& n = object().name();
    if (n == "Hammer") return Tool::Hammer;
    if (n == "Gun") return Tool::Gun;
    if (n == numbered("NewTile", TilesRepair::TilesCount)) return Tool::NewTile;
    return Tool::None;
}

void HammerDrag::start() {
    // pointerUp() sends the tool back here, so it must already stand at its resting place when
    // this script starts.
    StartPosition = object().position();
    jumpposition = {Vec2{}, Vec2{-1.06f, 0.66f}, Vec2{4.21f, 0.66f}};
    Groutposition = {Vec2{}, Vec2{-2.79f, 1.74f}, Vec2{2.75f, 1.56f}};
}

Lookups HammerDrag::looksUp() const {
    Lookups n{"hammer_BTN", "GroutGunBtn", "MiniGame", "Swimming Pool"};
    declareButtonBand(n);
    declare(n, {"DragSound1", "DropSound1", "DropSound3"}, {Kind::Sound});
    for (int i = 1; i <= 2; ++i) {
        n.insert(n.end(), {numbered("Tile", i), numbered("groute", i)});
        declare(n, {numbered("TilePoint", i)}, {Kind::Sprite});
        declare(n, {numbered("PickupStar", i)}, {Kind::Particles, Kind::Sound});
    }
    return n;
}

std::optional<NextStep> HammerDrag::nextStep() const {
    // The counter that goes with the tool picks the tile: the hammer with HamerCount 2 is shown
    // the way to Tile2. An object that is not a current tool gives no step.
    Tool t = tool();
    if (t == Tool::None) return std::nullopt;
    int n = t == Tool::Hammer ? TilesRepair::HamerCount : t == Tool::Gun ? TilesRepair::GroutCount : TilesRepair::TilesCount;
    return NextStep::carry(object().position().xy(), named(numbered("Tile", n)).position().xy(),
                           t == Tool::NewTile ? Prompt::Place : Prompt::Fix);
}

void HammerDrag::pointerDown() {
    GameObject& o = object();
    core.press(o, engine().pointerWorld());
    play("DragSound1");
    switch (tool()) {
        // The hammer and the gun are hidden at rest, where their tool-bar button stands for them,
        // so a press must show the tool as well as still the button.
        case Tool::Hammer:
            partOf<Sprite>(o).enabled = true;
            holdButton(*this, "hammer_BTN");
            showSprite(numbered("TilePoint", TilesRepair::HamerCount), true);
            break;
        case Tool::Gun:
            partOf<Sprite>(o).enabled = true;
            holdButton(*this, "GroutGunBtn");
            showSprite(numbered("TilePoint", TilesRepair::GroutCount), true);
            break;
        case Tool::NewTile:
            // Paused rather than killed, so that pointerUp() can resume it; the angle is cleared
            // because the pause may catch the tile tilted.
            engine().tweens().pause(o.id(), Facility::Group);  // its wobble
            o.localEuler = {};
            showSprite(numbered("TilePoint", TilesRepair::TilesCount), true);
            break;
        case Tool::None:
            break;
    }
    core.ActionDownEvent();
}

void HammerDrag::pointerDrag() {
    GameObject& o = object();
    core.drag(*this, engine().pointerWorld());
    Tool t = tool();
    int n = t == Tool::Hammer ? TilesRepair::HamerCount
            : t == Tool::Gun  ? TilesRepair::GroutCount
                              : TilesRepair::TilesCount;
    // Measured after the drag has moved the tool, and against its current tile alone: being over
    // the other one does nothing. An offset of (0.3, 0.5) is 0.58 long and arrives; (0.5, 0.4) is
    // 0.64 and does not.
    if (t != Tool::None &&
        (o.position().xy() - named(numbered("Tile", n)).position().xy()).length() <= kReach)
        arrive(t, n);
    core.ActionMoveEvent();
}

// Starts the hop and ends the drag. The landing callbacks are tied to the repair and not to this
// drag script, which leaves the object at the end of this method while the hop is still under way.
void HammerDrag::arrive(Tool t, int n) {
    GameObject& o = object();
    showSprite(numbered("TilePoint", n), false);
    switch (t) {
        case Tool::Hammer:
            play("DropSound1");
            Log::info("Hamer In " + std::to_string(n));
            // For tile 1 the hammer hops to local (-1.06, 0.66), for tile 2 to (4.21, 0.66). The
            // swing begins on landing together with HamerIn()'s timer, which keeps the two in
            // step.
            hopLocal(engine().tweens(), o, {jumpposition[n].x, jumpposition[n].y, 0}, kHopSeconds, 0,
                     onObject(*this, o, [](TilesRepair& r, GameObject& h) {
                         if (auto* a = h.get<Animator>()) {
                             a->play("hammer");
                             a->enabled = true;
                         }
                         r.HamerIn();
                     }));
            break;
        case Tool::Gun:
            play("DropSound3");
            Log::info("groutIn In " + std::to_string(n));
            hopLocal(engine().tweens(), o, {Groutposition[n].x, Groutposition[n].y, 0}, kHopSeconds, 0,
                     onObject(*this, o, [](TilesRepair& r, GameObject& g) {
                         // Still the n of the arrival, since GroutCount changes in GroutOut(),
                         // which this landing has yet to set off. It pairs the gun's clip with the
                         // place being filled: GunAnim1 with groute1.
                         int k = TilesRepair::GroutCount;
                         if (auto* a = g.get<Animator>()) {
                             a->play(numbered("GunAnim", k));
                             a->enabled = true;
                         }
                         r.part<Animator>(numbered("groute", k)).enabled = true;
                         r.GroutIn();
                     }));
            break;
        case Tool::NewTile: {
            // Set before the hop, so the tile already has its final drawing order while it flies
            // in.
            partOf<Sprite>(o).order = kPlacedTileOrder;
            Log::info("groutIn In " + std::to_string(n));
            GameObject& stars = named(numbered("PickupStar", n));
            partOf<ParticleEmitter>(stars).play();
            partOf<SoundSource>(stars).play();
            room(*this).CheerSound();
            // The place's world position taken as a local point: the new
            // tiles' parent sits at the world origin.
            hopLocal(engine().tweens(), o, named(numbered("Tile", n)).position(), kHopSeconds, 0,
                     later(miniGame(*this), [](TilesRepair& r) {
                         // Tile 1 lands with TilesCount 1 and calls in the next one; tile 2 lands
                         // with 2 and ends the repair.
                         if (TilesRepair::TilesCount == 2) r.MiniGameEnd();
                         else r.tilesIn();
                     }));
            break;
        }
        case Tool::None:
            return;
    }
    // With the script gone the tool can't be dragged during its hop and work. A second round needs
    // a new one, which HamerOut() and GroutOut() add.
    leaveWithCollider();
}

void HammerDrag::pointerUp() {
    core.release(*this);
    GameObject& o = object();
    // A release short of the tile. The hammer and the gun jump back and vanish, and their button
    // pulses again; the new tile stays in sight and glides back instead.
    switch (tool()) {
        case Tool::Hammer:
            o.setPosition(StartPosition);
            partOf<Sprite>(o).enabled = false;
            restartButton(*this, "hammer_BTN");
            showSprite(numbered("TilePoint", TilesRepair::HamerCount), false);
            break;
        case Tool::Gun:
            o.setPosition(StartPosition);
            partOf<Sprite>(o).enabled = false;
            restartButton(*this, "GroutGunBtn");
            showSprite(numbered("TilePoint", TilesRepair::GroutCount), false);
            break;
        case Tool::NewTile:
            engine().tweens().move(o, StartPosition,
                                   {.duration = 0.3f,
                                    .ease = Ease::Linear,
                                    .onComplete = onObject(*this, o, [](TilesRepair& r, GameObject& t) {
                                        // Resumed after the glide rather than at the release, so
                                        // the wobble and the move don't run at once.
                                        r.engine().tweens().resume(t.id(), Facility::Group);
                                        r.showSprite(numbered("TilePoint", TilesRepair::TilesCount),
                                                   false);
                                    })});
            break;
        case Tool::None:
            break;
    }
    core.ActionUpEvent();
}

void registerTilesRepair(ScriptRegistry& r) {
    // The delayed calls name their methods by these strings, so an op renamed here must be renamed
    // in its invoke() too.
    r.add<TilesRepair>("S5_MiniGame")
        .field("MiniGame", &TilesRepair::MiniGame)
        .op("HamerIn", &TilesRepair::HamerIn)
        .op("HamerOut", &TilesRepair::HamerOut)
        .op("GroutsTime", &TilesRepair::GroutsTime)
        .op("GroutIn", &TilesRepair::GroutIn)
        .op("GroutOut", &TilesRepair::GroutOut)
        .op("tilesIn", &TilesRepair::tilesIn)
        .op("MiniGameEnd", &TilesRepair::MiniGameEnd)
        .op("EndMini", &TilesRepair::EndMini);
    r.add<HammerDrag>("S5_HamerDrag").needsCollider3D();
}

}  // namespace spk
