// The base of every game script and the references its fields hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace spk {

class Engine;
struct ScriptClass;

// A scene object named in a script field; resolved once after the scene file
// is read, which refuses a file that leaves it unset or names no object.
struct ObjectRef {
    std::string name;
    ObjectId id;

    GameObject* get() const;  // nullptr once the object is gone
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
};

// The `index`-th component of kind T on an object named in a script field (two
// sound sources on one object, say); the scene file is refused unless the
// object has it, so a script may use it without a check while the object lives.
template <class T>
struct ComponentRef {
    ObjectRef object;
    int index = 0;

    T* get() const {  // nullptr once the object is gone
        GameObject* o = object.get();
        if (!o) return nullptr;
        auto all = o->getAll<T>();
        return index < static_cast<int>(all.size()) ? all[index] : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

// A scene object a script looks up by name while it runs, and the components
// it uses there. A scene that lacks the object, or holds it without one of
// those components, is refused when it loads, unless the lookup is optional
// (the script then asks with findOptional and does without).
struct Lookup {
    Lookup(std::string name, std::vector<Kind> parts = {}) : name(std::move(name)), parts(std::move(parts)) {}
    Lookup(const char* name, std::vector<Kind> parts = {}) : Lookup(std::string(name), std::move(parts)) {}
    static Lookup optional(std::string name, std::vector<Kind> parts = {}) {
        Lookup l(std::move(name), std::move(parts));
        l.mayLack = true;
        return l;
    }
    std::string name;
    std::vector<Kind> parts;
    bool mayLack = false;
};
using Lookups = std::vector<Lookup>;

// Adds `names` to `to`, each carrying `parts`. A name may come more than
// once: its parts are all those listed with it.
inline void declare(Lookups& to, std::initializer_list<std::string> names, std::vector<Kind> parts) {
    for (const std::string& n : names) to.emplace_back(n, parts);
}

class Script : public Component {
public:
    static constexpr Kind kKind = Kind::Script;
    Script() : Component(Kind::Script) {}

    // Lifecycle, called by the engine on the frame thread.
    virtual void awake() {}  // when the object is first active
    virtual void start() {}  // before the script's first frame step
    virtual void update() {}  // every frame while enabled and active
    // Pointer steps on this object's collider: press; drag every frame while
    // held after that press; release wherever the pointer is then.
    virtual void pointerDown() {}
    virtual void pointerDrag() {}
    virtual void pointerUp() {}
    // A 2D trigger of this object began to overlap `other`'s collider.
    virtual void triggerEnter(GameObject& /*other*/) {}
    // What this script looks up by name while it runs, checked when the scene loads.
    virtual Lookups looksUp() const { return {}; }
    // What else this script finds wrong with its scene as read ("" when
    // nothing), asked once the scene's references are resolved; a scene it
    // refuses does not load.
    virtual std::string refusal() const { return ""; }

    GameObject& object() const { return *owner; }
    // The engine that runs this script (it attached it), for as long as the script lives.
    Engine& engine() const { return *engine_; }
    // The object of that exact name, preferring one active in the hierarchy;
    // nullptr when the scene has none, which only an optional lookup allows.
    GameObject* findOptional(std::string_view name) const;
    // With EngineConfig::checkLookups, a use the load check did not cover
    // stops the game (SceneError): a name looksUp() does not declare (as
    // required, unless `mayLack`), or a component of a declared name that
    // it does not list.
    void checkLookup(std::string_view name, bool mayLack) const;
    void checkPart(std::string_view name, Kind part) const;
    // "scene S: object \"O\": script \"C\"", to begin a message about this script.
    std::string describe() const;
    // Calls operation `op` of this script after `delay` seconds of game time.
    void invoke(std::string_view op, float delay);
    // Runs a timed sequence owned by this script's object.
    void startRoutine(Routine r);
    // Calls a registered operation by name; false when the class has none.
    bool call(std::string_view op, std::optional<int> arg = std::nullopt);

    Engine* engine_ = nullptr;                 // set by Engine::addScript
    const ScriptClass* scriptClass = nullptr;  // set by the registry's factory
    uint64_t scriptId = 0;
    bool awoken = false;
    bool started = false;
};

}  // namespace spk
