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
    // The scene objects this script looks up by name while it runs; a scene
    // that lacks one is refused when it loads.
    virtual std::vector<std::string> looksUp() const { return {}; }

    GameObject& object() const { return *owner; }
    Engine& engine() const;
    // The object of that exact name, preferring one active in the hierarchy.
    GameObject* find(std::string_view name) const;
    // Calls operation `op` of this script after `delay` seconds of game time.
    void invoke(std::string_view op, float delay);
    // Runs a timed sequence owned by this script's object.
    void startRoutine(Routine r);
    // Calls a registered operation by name; false when the class has none.
    bool call(std::string_view op, std::optional<int> arg = std::nullopt);

    const ScriptClass* scriptClass = nullptr;  // set by the registry's factory
    uint64_t scriptId = 0;
    bool awoken = false;
    bool started = false;
};

}  // namespace spk
