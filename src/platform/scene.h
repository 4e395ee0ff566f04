// A scene: the objects of one catalogue entry (or the persistent set), with
// its camera. Objects are owned here; the hierarchy is kept as root order.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"
#include "platform/object.h"

namespace spk {

// One scene of the catalogue (assets/scenes/catalogue.json), by number.
struct CatalogueEntry {
    std::string name;
    std::string file;  // under assets/scenes/
};

// Orthographic: `size` is half the view's height in world units.
struct Camera {
    Vec2 position;
    float size = 3.6f;
    float aspect = 1.5f;
    Color background{0.53f, 0.81f, 0.92f, 1};

    Vec2 screenToWorld(Vec2 screen, Vec2 screenSize) const;
    Vec2 worldToScreen(Vec2 world, Vec2 screenSize) const;
    float pixelsPerUnit(Vec2 screenSize) const { return screenSize.y / (2 * size); }
};

class Scene {
public:
    Scene(std::string name, int number) : name(std::move(name)), number(number) {}
    ~Scene();

    std::string name;
    int number;  // catalogue number; -1 outside the catalogue
    std::string file;
    Camera camera;

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Calls fn(object) for every object in hierarchy order (parents first).
    template <class F>
    void walk(F&& fn) const {
        for (auto* r : roots_) walkFrom(*r, fn);
    }
    template <class F>
    static void walkFrom(GameObject& o, F& fn) {
        fn(o);
        for (size_t i = 0; i < o.children().size(); ++i) walkFrom(*o.children()[i], fn);
    }
    // Only the objects active in the hierarchy: a switched-off object's
    // subtree is skipped as a whole.
    template <class F>
    void walkActive(F&& fn) const {
        for (auto* r : roots_) activeFrom(*r, fn);
    }
    template <class F>
    static void activeFrom(GameObject& o, F& fn) {
        if (!o.activeSelf() || o.destroyed()) return;
        fn(o);
        for (size_t i = 0; i < o.children().size(); ++i) activeFrom(*o.children()[i], fn);
    }

    // Templates: objects kept out of the scene, copied by Engine::instantiate.
    const std::vector<GameObject*>& templates() const { return templates_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templates_;
    std::unordered_map<const GameObject*, std::unique_ptr<nlohmann::json>> templateData_;
};

}  // namespace spk
