// Where widgets lie on the screen, which modal is up, and what a press at a
// screen point finds.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "platform/engine.h"

namespace spk {
namespace {

// The canvas an object is laid out on, and the canvas's own object.
const Canvas* canvasOf(const GameObject& o, const GameObject** root = nullptr) {
    for (auto* p = &o; p; p = p->parent())
        if (auto* c = p->get<Canvas>()) {
            if (root) *root = p;
            return c;
        }
    return nullptr;
}

// The order a collider is hit in: its own, else its sprite's drawing order.
int hitOrder(const GameObject& o, std::optional<int> own) {
    if (own) return *own;
    if (auto* s = o.get<Sprite>()) return s->order;
    if (auto* m = o.get<MeshSprite>()) return m->order;
    return 0;
}

// Pixels a rectangle of the whole view may miss it by in float arithmetic.
constexpr float kRoundingSlack = 0.5f;

// Whether o is root or lies below it.
bool within(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

Rect Engine::view() const {
    Vec2 s = config_.screen;
    float aspect = camera().aspect > 0 ? camera().aspect : 1.5f;
    Vec2 size = s.x > s.y * aspect ? Vec2{s.y * aspect, s.y} : Vec2{s.x, s.x / aspect};
    Vec2 min = (s - size) * 0.5f;
    return {min, min + size};
}

float Engine::pastTheScreen(float x) const {
    Rect v = view();
    float left = screenToWorld(v.min).x, right = screenToWorld(v.max).x;
    float strip = v.min.x / camera().pixelsPerUnit(v.size());  // world units beside the view
    return x > right ? x + strip : x < left ? x - strip : x;
}

Vec2 Engine::screenToWorld(Vec2 screen) const {
    Rect v = view();
    return camera().screenToWorld(screen - v.min, v.size());
}

Vec2 Engine::worldToScreen(Vec2 world) const {
    Rect v = view();
    return camera().worldToScreen(world, v.size()) + v.min;
}

Vec2 Engine::drawnWorld(const GameObject& o, Vec2 local) const {
    Vec2 p = o.toWorld(local);
    const GameObject* root = nullptr;
    const Canvas* c = canvasOf(o, &root);
    if (!c) return p;
    p = p - root->position().xy();  // a canvas lays out from its own origin
    float s = canvasScale(*c);
    return screenToWorld({config_.screen.x / 2 + p.x * s, config_.screen.y / 2 - p.y * s});
}

std::optional<Rect> Engine::widgetScreenRect(const GameObject& o) const {
    auto* w = o.get<Widget>();
    const GameObject* root = nullptr;
    const Canvas* c = canvasOf(o, &root);
    if (!w || !c) return std::nullopt;
    float s = canvasScale(*c);
    Vec2 center = o.position().xy() - root->position().xy();
    Vec3 scale = o.lossyScale();
    Vec2 half{std::abs(w->size.x * scale.x) * s / 2, std::abs(w->size.y * scale.y) * s / 2};
    Vec2 sc{config_.screen.x / 2 + center.x * s, config_.screen.y / 2 - center.y * s};
    Rect r{sc - half, sc + half};
    // A flat dimmer over the whole view covers the bars too, for the eye and
    // for the finger; one sliding in, as wide (or tall) as the view, already
    // runs across the bars beside it and on past the view's edge it has
    // crossed, so no straight side of it shows in the middle of a wide screen.
    auto* img = o.get<Image>();
    if (img && img->live() && img->picture.empty()) {
        Rect v = view();
        auto spans = [](float lo, float hi, float vlo, float vhi) {
            return lo <= vlo + kRoundingSlack && hi >= vhi - kRoundingSlack;
        };
        bool wide = spans(r.min.x, r.max.x, v.min.x, v.max.x);
        bool tall = spans(r.min.y, r.max.y, v.min.y, v.max.y);
        if (wide || tall) {
            if (r.min.x <= v.min.x + kRoundingSlack) r.min.x = 0;
            if (r.max.x >= v.max.x - kRoundingSlack) r.max.x = config_.screen.x;
            if (r.min.y <= v.min.y + kRoundingSlack) r.min.y = 0;
            if (r.max.y >= v.max.y - kRoundingSlack) r.max.y = config_.screen.y;
        }
    }
    return r;
}

std::optional<Rect> Engine::colliderScreenRect(const GameObject& o) const {
    std::optional<Rect> world;
    if (auto* c = o.get<BoxCollider2D>()) world = c->worldBounds();
    else if (auto* c3 = o.get<BoxCollider3D>()) world = c3->worldBounds();
    if (!world) return std::nullopt;
    Vec2 a = worldToScreen(world->min), b = worldToScreen(world->max);
    return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::optional<Rect> Engine::pressArea(const GameObject& o) const {
    auto* button = o.get<Button>();
    std::optional<Rect> r = widgetScreenRect(o);
    if (r && !button) return r;
    if (!r && !(r = colliderScreenRect(o))) return std::nullopt;
    float side = view().size().y * config_.finger;
    Vec2 grow{std::max(0.0f, side - r->size().x) / 2, std::max(0.0f, side - r->size().y) / 2};
    return Rect{r->min - grow, r->max + grow};
}

std::vector<GameObject*> Engine::canvasesFromTop() const {
    std::vector<GameObject*> canvases;
    forEachActive([&](GameObject& o) {
        if (auto* c = o.get<Canvas>(); c && c->live()) canvases.push_back(&o);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->template get<Canvas>()->order > b->template get<Canvas>()->order; });
    return canvases;
}

GameObject* Engine::topModal() const {
    for (auto* c : canvasesFromTop()) {
        GameObject* top = nullptr;  // the last drawn of this canvas
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* w = o.get<Widget>(); w && w->live() && w->modal) top = &o;
            for (auto* ch : o.children()) walk(*ch);
        };
        walk(*c);
        if (top) return top;
    }
    return nullptr;
}

bool Engine::reaches(const GameObject& o) const {
    if (advertUp_ || (ads && ads->fullScreenShowing())) return false;
    GameObject* modal = topModal();
    return !modal || within(o, *modal);
}

GameObject* Engine::hitTest(Vec2 screen, bool& isButton) const {
    isButton = false;
    // Under a modal only its own tree answers; the scene behind it does not.
    GameObject* modal = topModal();
    // User-interface first: canvases from the top one down, widgets from the last drawn.
    for (auto* c : canvasesFromTop()) {
        if (modal && !within(*modal, *c)) continue;
        // Widgets in drawing order, each with the mask rectangle it is clipped to.
        std::vector<std::pair<GameObject*, std::optional<Rect>>> widgets;
        std::function<void(GameObject&, std::optional<Rect>)> collect = [&](GameObject& o, std::optional<Rect> clip) {
            if (!o.activeInHierarchy()) return;
            if (auto* w = o.get<Widget>()) {
                widgets.push_back({&o, clip});
                if (w->mask) clip = widgetScreenRect(o);
            }
            for (auto* ch : o.children()) collect(*ch, clip);
        };
        collect(modal ? *modal : *c, std::nullopt);
        // A button answers over its grown area too, the nearest one where
        // those overlap; its own rectangle, and a blocker drawn over it, beat that.
        GameObject* nearest = nullptr;
        float nearestGap = INFINITY;
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
            GameObject& o = *it->first;
            if (it->second && !it->second->contains(screen)) continue;
            auto* b = o.get<Button>();
            auto* img = o.get<Image>();
            bool shownButton = b && b->live() && (!img || img->live());
            bool blocker = img && img->live() && img->raycast;
            if (!shownButton && !blocker) continue;
            auto r = widgetScreenRect(o);
            if (!r) continue;
            if (r->contains(screen)) {
                if (!shownButton && nearest) break;  // a blocker under a grown area: its button takes the press
                isButton = shownButton;
                return &o;
            }
            if (auto area = pressArea(o); shownButton && area->contains(screen) && r->distanceTo(screen) < nearestGap)
                nearest = &o, nearestGap = r->distanceTo(screen);
        }
        if (nearest) {
            isButton = true;
            return nearest;
        }
        if (modal) return nullptr;  // a modal takes what misses its buttons
    }
    // Then the scene's colliders, inside the view only (the bars show no
    // world but the backdrop). What has scripts takes presses over its grown
    // area, the nearest where those overlap (the later one on a tie of
    // distance and order); a collider without scripts (a blocker, a stain, a
    // press target a script tests) over its own box, the highest order
    // winning, the later one on a tie. Between the two, the higher order wins,
    // the one with scripts on a tie.
    if (!view().contains(screen)) return nullptr;
    Vec2 p = screenToWorld(screen);
    GameObject *best = nullptr, *taker = nullptr;
    int bestOrder = INT_MIN, takerOrder = INT_MIN;
    float takerGap = INFINITY;
    forEachActive([&](GameObject& o) {
        std::optional<Rect> box;
        std::optional<int> own;
        if (auto* c2 = o.get<BoxCollider2D>(); c2 && c2->live()) box = c2->worldBounds(), own = c2->order;
        else if (auto* c3 = o.get<BoxCollider3D>(); c3 && c3->live()) box = c3->worldBounds(), own = c3->order;
        if (!box) return;
        int order = hitOrder(o, own);
        if (o.scripts().empty()) {
            if (box->contains(p) && order >= bestOrder) best = &o, bestOrder = order;
            return;
        }
        if (!pressArea(o)->contains(screen)) return;
        float gap = box->distanceTo(p);
        if (gap < takerGap || (gap == takerGap && order >= takerOrder)) taker = &o, takerGap = gap, takerOrder = order;
    });
    return taker && takerOrder >= bestOrder ? taker : best;
}

}  // namespace spk
