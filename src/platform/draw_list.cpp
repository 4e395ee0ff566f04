// The frame's drawing as data: the world's pictures by sorting order, the
// canvases behind or in front of them, the fade, then the adverts.
#include <algorithm>
#include <functional>

#include "platform/engine.h"

namespace spk {

DrawList Engine::drawList() const {
    DrawList dl;
    dl.screen = config_.screen;
    dl.background = camera().background;
    const float ppu = camera().pixelsPerUnit(config_.screen);

    struct Entry {
        int order;
        DrawItem item;
    };
    std::vector<Entry> world;
    std::vector<GameObject*> canvases;
    auto worldItem = [&](const GameObject& o, const Picture& pic, Vec2 size, Color color, bool flip) {
        Vec3 scale = o.lossyScale();
        DrawItem d;
        d.path = pic.path;
        d.center = worldToScreen(o.position().xy());
        d.size = {std::abs(size.x * scale.x) * ppu, std::abs(size.y * scale.y) * ppu};
        d.angle = -o.euler().z;
        d.flipX = flip != (scale.x < 0);
        d.color = color;
        return d;
    };
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (!o.activeSelf() || o.destroyed_) return;
        if (o.get<Canvas>()) {
            canvases.push_back(const_cast<GameObject*>(&o));
            return;
        }
        if (auto* s = o.get<Sprite>(); s && s->live() && !s->picture.empty()) {
            DrawItem d = worldItem(o, s->picture, s->size, s->color, s->flipX);
            d.center = worldToScreen(o.toWorld({(0.5f - s->pivot.x) * s->size.x, (0.5f - s->pivot.y) * s->size.y}));
            d.border = s->border * ppu;
            world.push_back({s->order, std::move(d)});
        }
        if (auto* m = o.get<MeshSprite>(); m && m->live() && !m->picture.empty())
            world.push_back({m->order, worldItem(o, m->picture, m->size, {}, false)});
        if (auto* p = o.get<ParticleEmitter>(); p && !p->picture.empty())
            for (auto& q : p->particles) {
                DrawItem d;
                d.path = p->picture.path;
                d.center = worldToScreen(q.pos);
                d.size = {q.size * ppu, q.size * ppu};
                d.angle = q.angle;
                d.color = q.color;
                d.color.a *= 1 - q.age / q.life;
                world.push_back({p->order, std::move(d)});
            }
        for (auto* c : o.children()) visit(*c);
    };
    for (auto* r : persistent_->roots()) visit(*r);
    for (auto* r : scene_->roots()) visit(*r);
    std::stable_sort(world.begin(), world.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->template get<Canvas>()->order < b->template get<Canvas>()->order; });
    // Canvases of negative order lie behind the world, the others in front.
    bool worldDrawn = false;
    auto drawWorld = [&] {
        for (auto& e : world) dl.items.push_back(std::move(e.item));
        worldDrawn = true;
    };
    for (auto* c : canvases) {
        if (!worldDrawn && c->get<Canvas>()->order >= 0) drawWorld();
        if (!c->get<Canvas>()->live()) continue;
        float s = config_.screen.y / c->get<Canvas>()->reference.y;
        std::function<void(const GameObject&, std::optional<Rect>)> ui = [&](const GameObject& o, std::optional<Rect> clip) {
            if (!o.activeSelf()) return;
            auto rect = widgetScreenRect(o);
            if (rect) {
                Vec3 scale = o.lossyScale();
                DrawItem base;
                base.center = rect->center();
                base.size = rect->size();
                base.angle = -o.euler().z;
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
            for (auto* ch : o.children()) ui(*ch, clip);
        };
        ui(*c, std::nullopt);
    }
    if (!worldDrawn) drawWorld();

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
