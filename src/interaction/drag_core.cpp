#include "interaction/drag_core.h"

#include <algorithm>
#include <optional>

#include "platform/engine.h"

namespace spk {
namespace {

// The band's members, top of the screen.
constexpr const char* kButtonBand[] = {"TaskPanel", "TaskBar", "TimerText", "PauseBtn"};
// The margin, as a share of the view's height: 16 px of a 1080 px view, about 2 mm on a phone.
constexpr float kBandMargin = 16.0f / 1080;

int pictureOrder(const GameObject& o) {
    if (auto* s = o.get<Sprite>()) return s->order;
    if (auto* m = o.get<MeshSprite>()) return m->order;
    return 0;
}

// Whether a band member is drawn over a carried picture of that order: a
// widget on a canvas in front of the world (order 0 and up) is drawn over every
// picture, a picture by its sorting order.
bool drawnOver(const GameObject& member, int heldOrder) {
    for (const GameObject* p = &member; p; p = p->parent())
        if (auto* c = p->get<Canvas>()) return c->order >= 0;
    return pictureOrder(member) > heldOrder;
}

// The screen box (pixels) of the collider a press on o takes.
std::optional<Rect> heldBox(const Engine& e, const GameObject& o) {
    std::optional<Rect> world;
    if (auto* c = o.get<BoxCollider2D>()) world = c->worldBounds();
    else if (auto* c3 = o.get<BoxCollider3D>()) world = c3->worldBounds();
    if (!world) return std::nullopt;
    Vec2 a = e.worldToScreen(world->min), b = e.worldToScreen(world->max);
    return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Pixels o must go down so that its held box keeps the band's margin from every
// member drawn over it. Only downward: once below a member it stays below.
float belowTheBand(const Script& by, const GameObject& o) {
    const Engine& e = by.engine();
    auto box = heldBox(e, o);
    if (!box) return 0;
    float margin = e.view().size().y * kBandMargin;
    std::vector<Rect> band;
    for (const char* name : kButtonBand) {
        const GameObject* m = by.findOptional(name);
        if (!m || !drawnOver(*m, pictureOrder(o))) continue;
        if (auto r = e.drawnRect(*m)) band.push_back({r->min - Vec2{margin, margin}, r->max + Vec2{margin, margin}});
    }
    float down = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Rect& b : band)
            if (box->min.x < b.max.x && b.min.x < box->max.x && box->min.y < b.max.y && b.min.y < box->max.y) {
                float d = b.max.y - box->min.y;
                box->min.y = b.max.y, box->max.y += d, down += d;
                moved = true;
            }
    }
    return down;
}

}  // namespace

void declareButtonBand(Lookups& names) {
    for (const char* name : kButtonBand) names.push_back(Lookup::optional(name));
}

void Callback::detach(Handler h) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), h);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
}

void Callback::operator()() const {
    auto copy = handlers_;  // a handler may attach or detach
    for (auto h : copy) h();
}

void DragCore::press(GameObject& o, Vec2 pointer) {
    Vec3 p = o.position();
    offset = {p.x - pointer.x, p.y - pointer.y, p.z - screenPoint.z};
}

void DragCore::drag(const Script& by, Vec2 pointer) {
    GameObject& o = by.object();
    o.setPosition({pointer.x + offset.x, pointer.y + offset.y, 0});
    if (float down = belowTheBand(by, o)) {
        const Engine& e = by.engine();
        Vec2 p = e.screenToWorld(e.worldToScreen(o.position().xy()) + Vec2{0, down});
        o.setPosition({p.x, p.y, 0});
    }
}

void DragCore::release(Engine& engine) { engine.cursorVisible = true; }

Lookups Drag1::looksUp() const {
    Lookups names;
    declareButtonBand(names);
    return names;
}

void Drag1::pointerDown() {
    core.press(object(), engine().pointerWorld());
    core.ActionDownEvent();
}

void Drag1::pointerDrag() {
    core.drag(*this, engine().pointerWorld());
    core.ActionMoveEvent();
}

void Drag1::pointerUp() {
    core.release(engine());
    core.ActionUpEvent();
}

}  // namespace spk
