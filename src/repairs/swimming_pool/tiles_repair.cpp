#include "repairs/swimming_pool/tiles_repair.h"

#include <functional>
#include <string>

#include "flow/decorative_motion.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/swimming_pool.h"

namespace spk {
namespace {

constexpr float kHopHeight = 0.7f;
constexpr float kHopSeconds = 0.5f;
constexpr int kPlacedTileOrder = 45;
const Vec3 kHammerSecondPlace{3.7f, -2.56f, 0};
const Vec3 kGunSecondPlace{2.86f, -1.76f, 0};
const Vec3 kNewTileWaits{-2.96f, -2.43f, 0};  // local

std::string numbered(const char* word, int n) {
    return word + std::to_string(n);
}
S5_SwimmingPool& room() {
    return RoomController::of<S5_SwimmingPool>();
}
S5_MiniGame& miniGame() {
    return *named("MiniGame").script<S5_MiniGame>();
}

// A hop to a point of the object's parent's frame, one arc, linear.
void hopLocal(GameObject& o, Vec3 local, float seconds, float delay, std::function<void()> done) {
    Vec2 w = o.parent() ? o.parent()->toWorld(local.xy()) : local.xy();
    theEngine().tweens().jump(
        o, {w.x, w.y, 0}, kHopHeight, 1,
        {.duration = seconds, .delay = delay, .ease = Ease::Linear, .onComplete = std::move(done)});
}

// Runs `fn` on the object later, if it is still there.
std::function<void()> onObject(GameObject& o, void (*fn)(GameObject&)) {
    ObjectId id = o.id();
    return [id, fn] {
        if (GameObject* g = theEngine().resolve(id)) fn(*g);
    };
}

// The tool-bar button's looping pulse: held still while its tool is in hand.
void holdButton(const char* name) {
    GameObject& b = named(name);
    theEngine().tweens().pause(b.id());
    b.localScale = {0.9f, 0.9f, 0};
}
void restartButton(const char* name) {
    theEngine().tweens().restart(named(name).id());
}

// The tool is put away after its work: hidden, its animation off.
void putAway(GameObject& tool) {
    tool.get<Sprite>()->enabled = false;
    if (auto* a = tool.get<Animator>()) a->enabled = false;
}

}  // namespace

// --- The sequence ------------------------------------------------------------

void S5_MiniGame::start() {
    HamerCount = 1;
    GroutCount = 1;
    TilesCount = 0;
    showSprite("CrackPointing", false);
}

void S5_MiniGame::HamerIn() {
    invoke("HamerOut", 2.3f);
    named("Hammer").get<SoundSource>()->play();
}

void S5_MiniGame::HamerOut() {
    int n = HamerCount;
    GameObject& hammer = named("Hammer");
    hammer.get<SoundSource>()->stop();
    play("BtnSounds");
    room().CheerSound();
    named(numbered("BtnParticles", n)).get<ParticleEmitter>()->play();
    GameObject& tile = named(numbered("Tile", n));
    tile.get<Sprite>()->enabled = false;
    tile.children().at(0)->get<Sprite>()->enabled = false;
    putAway(hammer);
    if (n == 2) {
        showSprite("hammer_BTN", false);
        invoke("GroutsTime", 0.5f);
        return;
    }
    hammer.setPosition(kHammerSecondPlace);
    hammer.localEuler = {};  // its swing may have stopped mid-way
    engine().addScript<S5_HamerDrag>(hammer);
    restartButton("hammer_BTN");
    HamerCount = 2;
}

void S5_MiniGame::GroutsTime() {
    showSprite("GroutGunBtn", true);
    GameObject& gun = named("Gun");
    gun.script<S5_HamerDrag>()->enabled = true;
    gun.get<BoxCollider3D>()->enabled = true;
}

void S5_MiniGame::GroutIn() {
    invoke("GroutOut", 3.6f);
}

void S5_MiniGame::GroutOut() {
    int n = GroutCount;
    named(numbered("BtnParticles", n)).get<ParticleEmitter>()->play();
    play("DropSound3");
    room().CheerSound();
    GameObject& gun = named("Gun");
    putAway(gun);
    if (n == 2) {
        showSprite("GroutGunBtn", false);
        invoke("tilesIn", 0.5f);
        return;
    }
    gun.setPosition(kGunSecondPlace);
    gun.localEuler = {};
    engine().addScript<S5_HamerDrag>(gun);
    restartButton("GroutGunBtn");
    GroutCount = 2;
}

void S5_MiniGame::tilesIn() {
    GameObject& tile = named(numbered("NewTile", ++TilesCount));
    hopLocal(tile, kNewTileWaits, 0.65f, 0.5f, onObject(tile, [](GameObject& t) {
                 theEngine().addScript<S5_HamerDrag>(t);
                 theEngine().addScript<ButtonEffect1>(t);
             }));
}

void S5_MiniGame::MiniGameEnd() {
    Log::info("End");
    invoke("EndMini", 1);
}

void S5_MiniGame::EndMini() {
    showSprite("tilecrack", false);
    showSprite("tilecrack2", false);
    play("EndSceenSound");
    room().EndSceen();
    showSprite("CrackPointing", false);
    named("tilecrack").get<BoxCollider2D>()->enabled = false;
    MiniGame->setActive(false);
}

// --- The tools ---------------------------------------------------------------

S5_HamerDrag::Tool S5_HamerDrag::tool() const {
    const std::string& n = object().name();
    if (n == "Hammer") return Tool::Hammer;
    if (n == "Gun") return Tool::Gun;
    if (n == numbered("NewTile", S5_MiniGame::TilesCount)) return Tool::NewTile;
    return Tool::None;
}

void S5_HamerDrag::start() {
    StartPosition = object().position();
    jumpposition = {Vec2{}, Vec2{-1.06f, 0.66f}, Vec2{4.21f, 0.66f}};
    Groutposition = {Vec2{}, Vec2{-2.79f, 1.74f}, Vec2{2.75f, 1.56f}};
}

void S5_HamerDrag::pointerDown() {
    GameObject& o = object();
    core.press(o);
    play("DragSound1");
    switch (tool()) {
        case Tool::Hammer:
            o.get<Sprite>()->enabled = true;
            holdButton("hammer_BTN");
            showSprite(numbered("TilePoint", S5_MiniGame::HamerCount), true);
            break;
        case Tool::Gun:
            o.get<Sprite>()->enabled = true;
            holdButton("GroutGunBtn");
            showSprite(numbered("TilePoint", S5_MiniGame::GroutCount), true);
            break;
        case Tool::NewTile:
            engine().tweens().pause(o.id(), Facility::Group);  // its wobble
            o.localEuler = {};
            showSprite(numbered("TilePoint", S5_MiniGame::TilesCount), true);
            break;
        case Tool::None:
            break;
    }
    core.ActionDownEvent();
}

void S5_HamerDrag::pointerDrag() {
    GameObject& o = object();
    core.drag(o);
    Tool t = tool();
    int n = t == Tool::Hammer ? S5_MiniGame::HamerCount
            : t == Tool::Gun  ? S5_MiniGame::GroutCount
                              : S5_MiniGame::TilesCount;
    if (t != Tool::None &&
        (o.position().xy() - named(numbered("Tile", n)).position().xy()).length() <= kReach)
        arrive(t, n);
    core.ActionMoveEvent();
}

void S5_HamerDrag::arrive(Tool t, int n) {
    GameObject& o = object();
    showSprite(numbered("TilePoint", n), false);
    switch (t) {
        case Tool::Hammer:
            play("DropSound1");
            Log::info("Hamer In " + std::to_string(n));
            hopLocal(o, {jumpposition[n].x, jumpposition[n].y, 0}, kHopSeconds, 0,
                     onObject(o, [](GameObject& h) {
                         auto* a = h.get<Animator>();
                         a->play("hammer");
                         a->enabled = true;
                         miniGame().HamerIn();
                     }));
            break;
        case Tool::Gun:
            play("DropSound3");
            Log::info("groutIn In " + std::to_string(n));
            hopLocal(o, {Groutposition[n].x, Groutposition[n].y, 0}, kHopSeconds, 0,
                     onObject(o, [](GameObject& g) {
                         int k = S5_MiniGame::GroutCount;
                         auto* a = g.get<Animator>();
                         a->play(numbered("GunAnim", k));
                         a->enabled = true;
                         named(numbered("groute", k)).get<Animator>()->enabled = true;
                         miniGame().GroutIn();
                     }));
            break;
        case Tool::NewTile: {
            o.get<Sprite>()->order = kPlacedTileOrder;
            Log::info("groutIn In " + std::to_string(n));
            GameObject& stars = named(numbered("PickupStar", n));
            stars.get<ParticleEmitter>()->play();
            stars.get<SoundSource>()->play();
            room().CheerSound();
            // The place's world position taken as a local point: the new
            // tiles' parent sits at the world origin.
            hopLocal(o, named(numbered("Tile", n)).position(), kHopSeconds, 0, [] {
                if (S5_MiniGame::TilesCount == 2)
                    miniGame().MiniGameEnd();
                else
                    miniGame().tilesIn();
            });
            break;
        }
        case Tool::None:
            return;
    }
    if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
    o.remove(*this);
}

void S5_HamerDrag::pointerUp() {
    core.release();
    GameObject& o = object();
    switch (tool()) {
        case Tool::Hammer:
            o.setPosition(StartPosition);
            o.get<Sprite>()->enabled = false;
            restartButton("hammer_BTN");
            showSprite(numbered("TilePoint", S5_MiniGame::HamerCount), false);
            break;
        case Tool::Gun:
            o.setPosition(StartPosition);
            o.get<Sprite>()->enabled = false;
            restartButton("GroutGunBtn");
            showSprite(numbered("TilePoint", S5_MiniGame::GroutCount), false);
            break;
        case Tool::NewTile:
            engine().tweens().move(o, StartPosition,
                                   {.duration = 0.3f,
                                    .ease = Ease::Linear,
                                    .onComplete = onObject(o, [](GameObject& t) {
                                        theEngine().tweens().resume(t.id(), Facility::Group);
                                        showSprite(numbered("TilePoint", S5_MiniGame::TilesCount),
                                                   false);
                                    })});
            break;
        case Tool::None:
            break;
    }
    core.ActionUpEvent();
}

void registerTilesRepair(ScriptRegistry& r) {
    r.add<S5_MiniGame>("S5_MiniGame")
        .field("MiniGame", &S5_MiniGame::MiniGame)
        .op("HamerIn", &S5_MiniGame::HamerIn)
        .op("HamerOut", &S5_MiniGame::HamerOut)
        .op("GroutsTime", &S5_MiniGame::GroutsTime)
        .op("GroutIn", &S5_MiniGame::GroutIn)
        .op("GroutOut", &S5_MiniGame::GroutOut)
        .op("tilesIn", &S5_MiniGame::tilesIn)
        .op("MiniGameEnd", &S5_MiniGame::MiniGameEnd)
        .op("EndMini", &S5_MiniGame::EndMini);
    r.add<S5_HamerDrag>("S5_HamerDrag").needsCollider3D();
}

}  // namespace spk
