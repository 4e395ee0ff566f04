// The frame's drawing as data: the world's pictures by sorting order, the
// canvases behind or in front of them, the fade, then the adverts.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/engine.h"

namespace spk {
namespace {

// The picture component of type T that `o` draws, or nullptr.
template <class T>
const T* drawn(const GameObject& o) {
    auto* c = o.get<T>();
    return c && c->live() && !c->picture.empty() ? c : nullptr;
}

// A picture of `size` world units at the point `local` of o's frame, leaning by `lean`.
DrawItem worldItem(const Engine& e, const GameObject& o, const Picture& pic, Vec2 size, Vec2 local,
                   const PictureLean& lean) {
    float ppu = e.camera().pixelsPerUnit(e.view().size());
    Vec3 scale = o.lossyScale();
    DrawItem d;
    d.path = pic.path;
    // The point is first turned about lean.about within the object's frame and then taken through
    // the object's own transform; at a lean of 0 degrees it stays at local.
    d.center = e.worldToScreen(o.toWorld(lean.about + rotate(local - lean.about, lean.degrees)));
    // Sizes stay positive under a mirroring scale, and flipX carries the mirroring instead. A
    // width of 2 at scale -1.5 and 100 pixels per unit gives 300 pixels with flipX set.
    d.size = {std::abs(size.x * scale.x) * ppu, std::abs(size.y * scale.y) * ppu};
    d.angle = -(o.euler().z + lean.degrees);
    d.flipX = scale.x < 0;
    return d;
}

DrawItem spriteItem(const Engine& e, const GameObject& o, const Sprite& s) {
    // The item is placed by its centre while the object's origin sits at the pivot, so the offset
    // runs from pivot to centre: a 2 by 4 sprite with pivot (0.5, 0) has its centre at (0, 2).
    DrawItem d = worldItem(e, o, s.picture, s.size, {(0.5f - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y},
                           s.lean);
    // A mirroring scale and the sprite's own flip cancel each other when both are set.
    d.flipX = d.flipX != s.flipX;
    d.color = s.color;
    d.border = s.border * e.camera().pixelsPerUnit(e.view().size());
    return d;
}

DrawItem meshItem(const Engine& e, const GameObject& o, const MeshSprite& m) {
    return worldItem(e, o, m.picture, m.size, {}, m.lean);
}

// A particle drawn at `center` (pixels), `ppu` pixels to its emitter's unit.
DrawItem particleItem(const ParticleEmitter& p, const ParticleEmitter::Particle& q, Vec2 center, float ppu) {
    DrawItem d;
    d.path = p.picture.path;
    d.center = center;
    d.size = {q.size * ppu * p.widthShown(q), q.size * ppu};
    d.angle = q.angle;
    d.color = q.color;
    d.color.a *= p.opacity(q);
    return d;
}

// The upright box around a rectangle turned by `angle` degrees about its centre.
Rect around(Vec2 center, Vec2 size, float angle) {
    // Two corners are enough, since the other two are their negatives. For a 4 by 2 rectangle
    // turned by 90 degrees they give a half size of (1, 2), so the box is 2 wide and 4 high.
    Vec2 a = rotate(size * 0.5f, angle), b = rotate({size.x * 0.5f, -size.y * 0.5f}, angle);
    Vec2 half{std::max(std::abs(a.x), std::abs(b.x)), std::max(std::abs(a.y), std::abs(b.y))};
    return {center - half, center + half};
}

}  // namespace

std::optional<Rect> Engine::drawnRect(const GameObject& o) const {
    if (!o.activeInHierarchy()) return std::nullopt;
    std::optional<Rect> box;
    auto add = [&](const DrawItem& d) {
        Rect r = around(d.center, d.size, d.angle);
        if (box) r = {{std::min(r.min.x, box->min.x), std::min(r.min.y, box->min.y)},
                      {std::max(r.max.x, box->max.x), std::max(r.max.y, box->max.y)}};
        box = r;
    };
    if (auto* s = drawn<Sprite>(o)) add(spriteItem(*this, o, *s));
    if (auto* m = drawn<MeshSprite>(o)) add(meshItem(*this, o, *m));
    auto* img = o.get<Image>();
    auto* text = o.get<Text>();
    // A widget counts when it has a live image or a live, non-empty text, and then its whole
    // rectangle is added, however little of it the text fills.
    if (auto rect = widgetScreenRect(o); rect && ((img && img->live()) || (text && text->live() && !text->text.empty())))
        add({.center = rect->center(), .size = rect->size(), .angle = -o.euler().z});
    return box;
}

std::optional<std::array<Vec2, 4>> Engine::drawnCorners(const GameObject& o) const {
    if (!o.activeInHierarchy()) return std::nullopt;
    std::optional<DrawItem> d;
    if (auto* s = drawn<Sprite>(o)) d = spriteItem(*this, o, *s);
    else if (auto* m = drawn<MeshSprite>(o)) d = meshItem(*this, o, *m);
    if (!d) return std::nullopt;
    Vec2 h = d->size * 0.5f;
    auto at = [&](float x, float y) { return d->center + rotate({x, y}, d->angle); };
    return std::array{at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)};
}

DrawList Engine::drawList() const {
    DrawList dl;
    dl.screen = config_.screen;
    dl.background = camera().background;
    const float ppu = camera().pixelsPerUnit(view().size());

    struct Entry {
        int order;
        DrawItem item;
    };
    std::vector<Entry> world;
    std::vector<GameObject*> canvases;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (!o.activeSelf() || o.destroyed_) return;
        if (o.get<Canvas>()) {
            // The walk stops here, so nothing below a canvas enters the world list; the ui pass
            // further down draws that subtree. A canvas nested in another is not collected and is
            // drawn as part of the outer one.
            canvases.push_back(const_cast<GameObject*>(&o));
            return;
        }
        if (auto* s = drawn<Sprite>(o)) world.push_back({s->order, spriteItem(*this, o, *s)});
        if (auto* m = drawn<MeshSprite>(o)) world.push_back({m->order, meshItem(*this, o, *m)});
        if (auto* p = o.get<ParticleEmitter>(); p && !p->picture.empty())
            for (auto& q : p->particles) world.push_back({p->order, particleItem(*p, q, worldToScreen(q.pos), ppu)});
        for (auto* c : o.children()) visit(*c);
    };
    for (auto* r : persistent_->roots()) visit(*r);
    for (auto* r : scene_->roots()) visit(*r);
    // A stable sort keeps the order of the walk among equal orders: persistent objects before the
    // scene's, parents before their children, so later ones paint on top.
    std::stable_sort(world.begin(), world.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->template get<Canvas>()->order < b->template get<Canvas>()->order; });
    // Canvases of negative order lie behind the world, the others in front.
    bool worldDrawn = false;
    // Moves the items out of world, so it must run a single time; worldDrawn sees to that.
    auto drawWorld = [&] {
        for (auto& e : world) dl.items.push_back(std::move(e.item));
        worldDrawn = true;
    };
    for (auto* c : canvases) {
        // The canvases are sorted, so the first with order 0 or more marks the place: with orders
        // -1, 0 and 5 the world goes between the first two.
        if (!worldDrawn && c->get<Canvas>()->order >= 0) drawWorld();
        if (!c->get<Canvas>()->live()) continue;
        float s = canvasScale(*c->get<Canvas>());
        // The clip is passed by value: a mask narrows it for its own subtree, and siblings keep
        // the one they were given.
        std::function<void(const GameObject&, std::optional<Rect>)> ui = [&](const GameObject& o, std::optional<Rect> clip) {
            if (!o.activeSelf()) return;
            auto rect = widgetScreenRect(o);
            if (rect) {
                Vec3 scale = o.lossyScale();
                DrawItem base;
                base.center = rect->center();
                base.size = rect->size();
                base.angle = -o.euler().z;
                // Taken before the mask below narrows clip, so a masking widget's own image and
                // text are cut by the masks above it and not by itself.
                base.clip = clip;
                // A button that takes no press says so: it is drawn faded.
                constexpr float kDisabledAlpha = 0.45f;
                auto* button = o.get<Button>();
                float alpha = button && button->live() && !button->interactable ? kDisabledAlpha : 1;
                if (auto* img = o.get<Image>(); img && img->live()) {
                    DrawItem d = base;
                    d.type = img->picture.empty() ? DrawItem::Type::Fill : DrawItem::Type::Picture;
                    d.path = img->picture.path;
                    d.color = img->color;
                    d.color.a *= alpha;
                    d.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
                    dl.items.push_back(std::move(d));
                }
                if (auto* t = o.get<Text>(); t && t->live() && !t->text.empty()) {
                    DrawItem d = base;
                    d.type = DrawItem::Type::Text;
                    d.text = t->text;
                    // The font size is in canvas units: 40 at 0.5 pixels per unit and a scale of 1
                    // gives 20 pixels.
                    d.fontSize = t->fontSize * s * std::abs(scale.y);
                    d.color = t->color;
                    d.color.a *= alpha;
                    d.align = t->align;
                    dl.items.push_back(std::move(d));
                }
                if (o.get<Widget>()->mask) {
                    Rect r = *rect;
                    if (clip) r = {{std::max(r.min.x, clip->min.x), std::max(r.min.y, clip->min.y)},
                                   {std::min(r.max.x, clip->max.x), std::min(r.max.y, clip->max.y)}};
                    clip = r;
                }
            }
            // Particles under a canvas fly in its units, from its origin.
            if (auto* p = o.get<ParticleEmitter>(); p && p->live() && !p->picture.empty())
                for (auto& q : p->particles) {
                    Vec2 at = q.pos - c->position().xy();
                    // Canvas units count upwards from the middle of the screen and pixels
                    // downwards from its top, hence the minus: on a 1620 by 1080 screen at s = 1,
                    // (100, 50) lands at (910, 490).
                    DrawItem d = particleItem(*p, q, {config_.screen.x / 2 + at.x * s, config_.screen.y / 2 - at.y * s}, s);
                    d.clip = clip;
                    dl.items.push_back(std::move(d));
                }
            for (auto* ch : o.children()) ui(*ch, clip);
        };
        ui(*c, std::nullopt);
    }
    if (!worldDrawn) drawWorld();

    // The fade goes over the world and the canvases and covers the whole screen, strips beside the
    // view included; the adverts are added after it and so lie above it.
    if (fade_) {
        DrawItem d;
        d.type = DrawItem::Type::Fill;
        d.center = config_.screen * 0.5f;
        d.size = config_.screen;
        d.color = fade_->color;
        d.color.a *= fade_->alpha;
        dl.items.push_back(std::move(d));
    }
    if (ads) ads->draw(dl);
    return dl;
}

}  // namespace spk
