// Scene objects: a named node with a transform, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components.h"
#include "platform/math.h"

namespace spk {

class Scene;
class Script;

// A handle that outlives its object: resolving it after the object is gone
// yields nullptr (Engine::resolve). Safe to keep in long-lived records.
struct ObjectId {
    uint32_t index = 0, gen = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return gen != 0; }
};

class GameObject {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    std::string tag = "Untagged";
    ObjectId id() const { return id_; }
    Scene* scene() const { return scene_; }

    // Active state: an object is active in the hierarchy when it and all its
    // parents are switched on. Switching on wakes scripts that have not woken.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }
    bool isTemplate() const { return template_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents keeping the world transform (keepWorld) or the local one.
    void setParent(GameObject* parent, bool keepWorld = true);
    GameObject* child(std::string_view name) const;  // a direct child, or nullptr

    // Transform. Local values are relative to the parent; rotation is Euler
    // angles in degrees, a 2D object turns about z.
    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    Vec3 euler() const;  // world; x and y pass through unchanged
    void setEuler(Vec3 world);
    Vec3 lossyScale() const;  // world scale, ignoring the parents' rotation
    Vec2 toWorld(Vec2 local) const;  // a point in this object's frame, in world units
    Vec2 toLocal(Vec2 world) const;

    // Components. Pointers stay valid until the component is removed (end of
    // the frame of the request) or its object is destroyed.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (c->kind == T::kKind && !c->removed) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Whether it holds a component of that kind (not removed).
    bool has(Kind k) const {
        for (auto& c : components_)
            if (c->kind == k && !c->removed) return true;
        return false;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->kind == T::kKind && !c->removed) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // The first script of class T (or derived from it).
    template <class T>
    T* script() const {
        for (auto& c : components_)
            if (c->kind == Kind::Script && !c->removed)
                if (auto* s = dynamic_cast<T*>(c.get())) return s;
        return nullptr;
    }
    std::vector<Script*> scripts() const;
    Script* scriptByClass(std::string_view className) const;

    template <class T>
    T& add() {
        return static_cast<T&>(attach(std::make_unique<T>()));
    }
    Component& attach(std::unique_ptr<Component> c);
    // Takes effect at the end of the frame; the component gets no further calls.
    void remove(Component& c);
    // Destroys components marked removed (end of frame).
    void sweep();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    std::string name_;
    Scene* scene_;
    ObjectId id_;
    bool active_ = true;
    bool destroyed_ = false;
    bool awoken_ = false;
    bool template_ = false;  // kept out of the scene, only copied
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace spk
