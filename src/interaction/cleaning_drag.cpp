#include "interaction/cleaning_drag.h"

#include <array>

#include "flow/decorative_motion.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/rooms.h"

namespace spk {
namespace {


// The four stain families and the floating garbage, by their cleaning collider.
enum Family { Water, Web, Dirt, Dust, Floating };
struct FamilyNames {
    const char* collider;
    const char* word;     // stains are word + i
    const char* contact;  // logged at every contact
    const char* marker;   // marker sprites are marker + i
};
constexpr std::array<FamilyNames, 5> kFamilies{{
    {"MobCollider", "Water", "Mob Clean", "WaterPoint"},
    {"WebCollider", "Web", "Web Clean", "WebPoint"},
    {"SpongeCollider", "Dirt", "Dirt Clean", "DirtPoint"},
    {"VacumeCollider", "Dust", "Dust Clean", "DustPoint"},
    {"front_skimmer", "WG", "Water Clean", ""},
}};

}  // namespace

// --- Tools -------------------------------------------------------------------

template <class Room>
void CleaningDrag<Room>::start() {
    StartPosition = object().position();
}

template <class Room>
void CleaningDrag<Room>::showDrawing(bool on) {
    GameObject& o = object();
    if (o.name() == "WaterBrush") {
        o.get<MeshSprite>()->enabled = on;
        return;
    }
    o.get<Sprite>()->enabled = on;
    if (o.name() == "WaterSkimmer") {
        // The skimmer shows its net with the garbage already scooped into it.
        GameObject& net = *o.children().at(0);
        net.get<Sprite>()->enabled = on;
        for (auto* piece : net.children())
            if (auto* s = piece->get<Sprite>()) s->enabled = on;
    }
}

template <class Room>
bool CleaningDrag<Room>::hints() const {
    const std::string& n = object().name();
    return !row().hintOnlyForMopAndSponge || n == "WaterBrush" || n == "Spong";
}

template <class Room>
void CleaningDrag<Room>::cleaningCollider(bool on) {
    if (auto* c = object().children().at(0)->template get<BoxCollider2D>()) c->enabled = on;
}

template <class Room>
void CleaningDrag<Room>::taskButtons(bool resume) {
    for (int i = 1; i <= row().taskButtons; ++i) {
        GameObject& b = named("TaskBtn" + std::to_string(i));
        auto* wobble = b.script<ButtonEffect1>();
        if (!wobble) continue;
        if (resume) {
            theEngine().tweens().resume(b.id(), Facility::Group);
        } else {
            wobble->enabled = true;
            theEngine().tweens().pause(b.id(), Facility::Group);
        }
    }
}

template <class Room>
void CleaningDrag<Room>::pointerDown() {
    core.press(object());
    play("DragSound2");
    showDrawing(true);
    taskButtons(false);
    cleaningCollider(true);
    const std::string& n = object().name();
    for (auto [tool, hint] : {std::pair{"WaterBrush", row().waterBrush}, std::pair{"WebBrush", row().webBrush},
                              std::pair{"Spong", row().sponge}, std::pair{"VacumeCleaning", row().vacuum},
                              std::pair{"WaterSkimmer", row().skimmer}})
        if (n == tool && hint) Room::PointCount = hint;
    if (hints()) RoomController::of<Room>().ShowPointing();
    core.ActionDownEvent();
}

template <class Room>
void CleaningDrag<Room>::pointerDrag() {
    core.drag(object());
    core.ActionMoveEvent();
}

template <class Room>
void CleaningDrag<Room>::pointerUp() {
    core.release();
    object().setPosition(StartPosition);
    play("Upsound");
    showDrawing(false);
    if (hints()) RoomController::of<Room>().StopPointing();
    taskButtons(true);
    if (row().stopVacuumSoundAtRelease && object().name() == "VacumeCleaning") stopSound("VacumeSound");
    cleaningCollider(false);
    core.ActionUpEvent();
}

// --- Contacts ----------------------------------------------------------------

template <class Room>
void CleanColiders<Room>::triggerEnter(GameObject& other) {
    const ContactRow& r = row();
    const std::array<int, 5> counts{r.water, r.web, r.dirt, r.dust, r.floating};
    for (int f = 0; f < 5; ++f) {
        if (object().name() != kFamilies[f].collider) continue;
        Log::info(kFamilies[f].contact);
        for (int i = 1; i <= counts[f]; ++i) {
            if (other.name() != kFamilies[f].word + std::to_string(i)) continue;
            if (f == Floating) scoop(i, other);
            else stain(f, i, other);
            return;
        }
    }
}

template <class Room>
void CleanColiders<Room>::stain(int family, int i, GameObject& stainObject) {
    Room& room = RoomController::of<Room>();
    const ContactRow& r = row();
    const std::string n = std::to_string(i);
    // Working effects, stopped when the stain is finished.
    const char* workingSound = "";
    room.StopPointing();
    switch (family) {
        case Water:
            burst(workingSound = "Waterparticles");
            named("BrushEffect").get<Animator>()->setBool("IsSweeping", true);
            startRoutine(Wait(2.5f));
            break;
        case Web: burst(workingSound = "Smoke"); break;
        case Dirt:
            burst(workingSound = "SpongParticles");
            named("Spong").get<Animator>()->setBool("SpongOn", true);
            startRoutine(Wait(2));
            break;
        case Dust: play(workingSound = r.vacuumSound); break;
    }
    Sprite& s = *stainObject.get<Sprite>();
    float threshold = (family == Water || family == Dirt) ? 5.0f / 255 : 10.0f / 255;
    if (s.color.a > threshold) {
        s.color.a -= 0.095f;
        return;
    }
    stainObject.get<BoxCollider2D>()->enabled = false;
    room.ShowPointing();
    stopSound(workingSound);
    const std::array<const char*, 4> endParticles{r.waterEndParticles, "PickupStar", "PickupHeart", "Shine"};
    named(endParticles[family] + n).get<ParticleEmitter>()->play();
    if (family == Water) play(r.waterEndSound + n);
    else if (family == Web) play("PickupStar" + n);
    else room.CheerSound();
    const std::array<const char*, 4> finish{r.waterFinish, r.webFinish, r.dirtFinish, r.dustFinish};
    play(finish[family]);
    named(kFamilies[family].marker + n).get<Sprite>()->color = {1, 1, 1, 0};
    std::array<int*, 4> counters{&Room::WaterCount, &Room::WebCount, &Room::DirtCount, &Room::DustCount};
    const std::array<int, 4> done{r.water + 1, r.web + 1, r.dirt + 1, r.dust + 1};
    int& count = *counters[family];
    ++count;
    Log::info(std::string(kFamilies[family].word) + " " + std::to_string(count));
    room.TaskIncrement();
    if (count == done[family]) familyComplete(family);
}

template <class Room>
void CleanColiders<Room>::familyComplete(int family) {
    Room& room = RoomController::of<Room>();
    GameObject& tool = *object().parent();
    if (tool.name() == "WaterBrush") tool.get<MeshSprite>()->order = 9;
    else tool.get<Sprite>()->order = 9;
    const ContactRow& r = row();
    const std::array<float, 4> exits{r.waterExit, r.webExit, r.dirtExit, r.dustExit};
    theEngine().tweens().moveLocalX(tool, exits[family],
                                 {.duration = 0.7f, .delay = family == Water ? 0.4f : 0.3f, .ease = Ease::InBack});
    switch (family) {
        case Water: room.WaterCleaned(); break;
        case Web: room.WebCleaned(); break;
        case Dirt: room.DirtCleaned(); break;
        case Dust: room.DustCleaned(); break;
    }
    if (auto* drag = tool.script<CleaningDrag<Room>>()) tool.remove(*drag);
    if (auto* c = tool.get<BoxCollider2D>()) tool.remove(*c);
    if (auto* c = object().template get<BoxCollider2D>()) object().remove(*c);
}

template <class Room>
void CleanColiders<Room>::scoop(int, GameObject& piece) {
    Room& room = RoomController::of<Room>();
    piece.setParent(&object());
    if (auto* c = piece.get<BoxCollider2D>()) piece.remove(*c);
    piece.get<Sprite>()->order = 21;
    theEngine().tweens().moveLocal(piece, {-0.887f, -0.337f, 0}, {.duration = 1, .ease = Ease::OutBack});
    theEngine().tweens().rotateBy(piece, 300, {.duration = 0.1f, .ease = Ease::Linear});
    play("DropSound1");
    room.TaskIncrement();
    Log::info("WG " + std::to_string(++Room::WaterGarbagCount));
    if (Room::WaterGarbagCount != row().floating) return;
    play("YourRBest");
    burst("Particle1");
    GameObject& skimmer = named("WaterSkimmer");
    skimmer.get<Sprite>()->order = 9;
    theEngine().tweens().moveLocalX(skimmer, 5.54f, {.duration = 0.7f, .delay = 0.3f, .ease = Ease::InBack});
    if constexpr (requires { room.WaterGarbagClean(); }) room.WaterGarbagClean();
    if (auto* drag = skimmer.script<CleaningDrag<Room>>()) skimmer.remove(*drag);
    if (auto* c = skimmer.get<BoxCollider2D>()) skimmer.remove(*c);
    if (auto* c = object().template get<BoxCollider2D>()) object().remove(*c);
}

template <class Room>
Routine CleanColiders<Room>::Wait(float t) {
    co_await spk::Wait{t};
    if (row().water) named("BrushEffect").get<Animator>()->setBool("IsSweeping", false);
    named("Spong").get<Animator>()->setBool("SpongOn", false);
}

template class CleaningDrag<_2BedRoom>;
template class CleaningDrag<S3_WashRoom>;
template class CleaningDrag<S4_LivingRoom>;
template class CleaningDrag<S5_SwimmingPool>;
template class CleanColiders<_2BedRoom>;
template class CleanColiders<S3_WashRoom>;
template class CleanColiders<S4_LivingRoom>;
template class CleanColiders<S5_SwimmingPool>;

}  // namespace spk
