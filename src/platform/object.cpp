/*
 * Keeps the object tree and converts between local and world placement. Only local position,
 * angles and scale are stored; world values are worked out through the parents on each call, so
 * moving a parent moves everything below it. Positions turn and scale in the x-y plane only, while
 * z simply adds up. Activation and component removal go through the current engine, which must
 * exist by then.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/script.h"

namespace spk {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}
GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    std::string old = std::move(name_);
    name_ = std::move(name);
    // The name index needs the old name to find the entry it replaces; an object without an id
    // skips it.
    if (id_) Engine::current().indexName(*this, old);
}

bool GameObject::activeInHierarchy() const {
    for (auto* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // Under an inactive parent nothing wakes yet.
    if (on && activeInHierarchy()) Engine::current().wake(*this);
}

// The new parent must not be this object or lie below it, or the walks up the parents would never
// end.
void GameObject::setParent(GameObject* parent, bool keepWorld) {
    // Read before relinking, because these values are computed through the old parent.
    Vec3 pos = position(), eul = euler(), scl = lossyScale();
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(siblings, this);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);
    if (keepWorld) {
        setPosition(pos);
        setEuler(eul);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 3 stores 2; a zero parent scale divides by 1
        // instead.
        localScale = {scl.x / (ps.x ? ps.x : 1), scl.y / (ps.y ? ps.y : 1), scl.z / (ps.z ? ps.z : 1)};
    }
}

GameObject* GameObject::child(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Vec2 GameObject::toWorld(Vec2 p) const {
    // Scale, then turn, then shift, at each level: (1, 0) with scale 2, angle 90 and position (5,
    // 0) gives (5, 2).
    for (auto* o = this; o; o = o->parent_)
        p = rotate({p.x * o->localScale.x, p.y * o->localScale.y}, o->localEuler.z) + o->localPosition.xy();
    return p;
}

Vec2 GameObject::toLocal(Vec2 world) const {
    // Undoes toWorld() from the root down, each level in reverse order. An axis scaled to zero
    // cannot be inverted and yields 0.
    Vec2 p = parent_ ? parent_->toLocal(world) : world;
    p = rotate(p - localPosition.xy(), -localEuler.z);
    return {localScale.x ? p.x / localScale.x : 0, localScale.y ? p.y / localScale.y : 0};
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    Vec2 p = parent_->toWorld(localPosition.xy());
    return {p.x, p.y, parent_->position().z + localPosition.z};
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec2 p = parent_->toLocal(world.xy());
    localPosition = {p.x, p.y, world.z - parent_->position().z};
}

Vec3 GameObject::euler() const {
    Vec3 e = localEuler;
    for (auto* o = parent_; o; o = o->parent_) e.z += o->localEuler.z;
    return e;
}

void GameObject::setEuler(Vec3 world) {
    float parentZ = parent_ ? parent_->euler().z : 0;
    localEuler = {world.x, world.y, world.z - parentZ};
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (auto* o = parent_; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

std::vector<Script*> GameObject::scripts() const { return getAll<Script>(); }

Script* GameObject::scriptByClass(std::string_view className) const {
    for (auto* s : scripts())
        if (s->scriptClass && s->scriptClass->name == className) return s;
    return nullptr;
}

// Takes ownership; the returned reference stays valid as the list grows, since each component has
// its own allocation.
Component& GameObject::attach(std::unique_ptr<Component> c) {
    c->owner = this;
    components_.push_back(std::move(c));
    return *components_.back();
}

void GameObject::remove(Component& c) {
    // Only marks the component, so pointers to it hold until sweep() destroys it.
    c.removed = true;
    Engine::current().sweepAtEndOfFrame(*this);
}

void GameObject::sweep() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->removed; });
}

}  // namespace spk
