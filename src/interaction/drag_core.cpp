#include "interaction/drag_core.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/engine.h"

namespace spk {
namespace {

// The band's members, top of the screen.
constexpr const char* kButtonBand[] = {"TaskPanel", "TaskBar", "TimerText", "PauseBtn"};
// The margin, as a share of the view's height: 16 px of a 1080 px view, about 2 mm on a phone.
constexpr float kBandMargin = 16.0f / 1080;
// Degrees between the leans tried on a carried picture that reaches into the band.
constexpr float kLeanStep = 1;
// Pixels between the places tried below it for a picture no lean clears.
constexpr float kPushStep = 2;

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

// The screen rectangles (pixels) of the band members drawn over a carried
// picture of o's order.
std::vector<Rect> bandOver(const Script& by, const GameObject& o) {
    std::vector<Rect> band;
    for (const char* name : kButtonBand) {
        const GameObject* m = by.findOptional(name);
        if (!m || !drawnOver(*m, pictureOrder(o))) continue;
        if (auto r = by.engine().drawnRect(*m)) band.push_back(*r);
    }
    return band;
}

// Pixels o must go down so that its held box keeps the band's margin from every
// member. Only downward: once below a member it stays below.
float belowTheBand(const Engine& e, const GameObject& o, const std::vector<Rect>& band) {
    auto box = e.colliderScreenRect(o);  // what a press on o takes
    if (!box) return 0;
    const Vec2 margin{e.view().size().y * kBandMargin, e.view().size().y * kBandMargin};
    float down = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Rect& member : band)
            if (Rect b{member.min - margin, member.max + margin};
                box->min.x < b.max.x && b.min.x < box->max.x && box->min.y < b.max.y && b.min.y < box->max.y) {
                float d = b.max.y - box->min.y;
                box->min.y = b.max.y, box->max.y += d, down += d;
                moved = true;
            }
    }
    return down;
}

// The lean of the picture o draws itself, or nullptr.
PictureLean* leanOf(GameObject& o) {
    if (auto* s = o.get<Sprite>()) return &s->lean;
    if (auto* m = o.get<MeshSprite>()) return &m->lean;
    return nullptr;
}

using Corners = std::array<Vec2, 4>;

// Whether the two shapes' shadows on `axis` leave a gap between them.
bool apartAlong(Vec2 axis, const Corners& a, const Corners& b) {
    auto shadow = [&](const Corners& c) {
        auto [lo, hi] = std::minmax({c[0].x * axis.x + c[0].y * axis.y, c[1].x * axis.x + c[1].y * axis.y,
                                     c[2].x * axis.x + c[2].y * axis.y, c[3].x * axis.x + c[3].y * axis.y});
        return std::pair{lo, hi};
    };
    auto [aLo, aHi] = shadow(a);
    auto [bLo, bHi] = shadow(b);
    return aHi < bLo || bHi < aLo;
}

// Whether o's own picture reaches into a member of the band (the margin is
// kept by the held box alone: a long picture could not keep it under a
// button's middle). Two rectangles meet unless a side of one separates them.
bool pictureInTheBand(const Engine& e, const GameObject& o, const std::vector<Rect>& band) {
    auto q = e.drawnCorners(o);
    if (!q) return false;
    Vec2 side1 = (*q)[1] - (*q)[0], side2 = (*q)[2] - (*q)[1];
    for (const Rect& b : band) {
        Corners r{b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}};
        bool apart = false;
        for (Vec2 axis : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-side1.y, side1.x}, Vec2{-side2.y, side2.x}})
            apart = apart || apartAlong(axis, *q, r);
        if (!apart) return true;
    }
    return false;
}

}  // namespace

void declareButtonBand(Lookups& names) {
    for (const char* name : kButtonBand) names.push_back(Lookup::optional(name));
}

void Callback::detach(Handler h) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), h);
    // base() of a reverse iterator points one past its element, hence the step first: detaching a
    // from [a, b, a] leaves [a, b].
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
    const Engine& e = by.engine();
    const std::vector<Rect> band = bandOver(by, o);
    o.setPosition({pointer.x + offset.x, pointer.y + offset.y, 0});
    if (float down = belowTheBand(e, o, band)) {
        Vec2 p = e.screenToWorld(e.worldToScreen(o.position().xy()) + Vec2{0, down});
        o.setPosition({p.x, p.y, 0});
    }
    PictureLean* lean = leanOf(o);
    if (!lean) return;
    // The picture turns about the point of it the finger holds.
    lean->about = o.toLocal(o.position().xy() - offset.xy());
    auto clearAt = [&](float degrees) {
        lean->degrees = degrees;
        return !pictureInTheBand(e, o, band);
    };
    const float was = lean->degrees;
    if (clearAt(0)) return;
    auto least = [&](float side) -> std::optional<float> {
        for (float a = kLeanStep; a <= 180; a += kLeanStep)
            if (clearAt(side * a)) return side * a;
        return std::nullopt;
    };
    // The least lean to each side that clears the band (upright if none
    // does); a lean already begun keeps its side while that side clears, so
    // the picture does not flip over as the finger crosses a button.
    auto left = least(1), right = least(-1);
    if (!left && !right) {
        // A wide picture no lean clears (the vacuum beside pause) goes down
        // until it does, by as little as that takes.
        lean->degrees = 0;
        Vec2 at = e.worldToScreen(o.position().xy());
        const float most = e.view().size().y;
        for (float down = kPushStep; down <= most && pictureInTheBand(e, o, band); down += kPushStep) {
            Vec2 p = e.screenToWorld(at + Vec2{0, down});
            o.setPosition({p.x, p.y, 0});
        }
        return;
    }
    float turn = left ? *left : *right;
    if (left && right && (was < 0 || (was == 0 && -*right < *left))) turn = *right;
    clearAt(turn);
}

void DragCore::release(const Script& by) {
    if (PictureLean* lean = leanOf(by.object())) lean->degrees = 0;
    by.engine().cursorVisible = true;
}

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
    core.release(*this);
    core.ActionUpEvent();
}

}  // namespace spk
