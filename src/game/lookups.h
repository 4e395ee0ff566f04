// The base of the game's scripts: scene objects by name at the moment of
// use, checked. A script lists what it looks up in looksUp(), with the
// components it uses there, which the loader checks when the scene loads; a
// lookup that still fails (an object gone in play) stops the game with the
// scene, the script and the name. A name a scene may lack is declared
// optional and asked for with findOptional.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/script.h"

namespace spk {

// A thing that still takes a press: active, with its box collider on. A
// press target switches its collider off once done.
inline bool takesPress(const GameObject* o) {
    auto* c = o ? o->get<BoxCollider2D>() : nullptr;
    return c && c->live() && o->activeInHierarchy();
}

class GameScript : public Script {
public:
    // The object of that name; throws SceneError when there is none.
    GameObject& named(std::string_view name) const;
    // Its component of kind T; throws SceneError when either is missing.
    template <class T>
    T& part(std::string_view name) const {
        return partOf<T>(named(name));
    }
    // The component of kind T of an object at hand (this script's own, a
    // field's, a child); throws SceneError when it has none.
    template <class T>
    T& partOf(const GameObject& o) const {
        checkPart(o.name(), T::kKind);
        if (T* c = o.get<T>()) return *c;
        missing(o.name(), "has no \"" + sceneKey(T::kKind) + "\"");
    }
    // The script of class S on it; throws SceneError when either is missing.
    template <class S>
    S& scriptOn(std::string_view name) const {
        if (S* s = named(name).template script<S>()) return *s;
        missing(name, "holds no such script");
    }
    Sprite& spriteOf(std::string_view name) const { return part<Sprite>(name); }
    void showSprite(std::string_view name, bool on) const { spriteOf(name).enabled = on; }
    void play(std::string_view name) const { part<SoundSource>(name).play(); }
    void stopSound(std::string_view name) const { part<SoundSource>(name).stop(); }
    // The object's particles, and its sound where it has one.
    void burst(std::string_view name) const;
    // Its job done, this script leaves its object, and the object's box
    // collider with it, at the end of the frame.
    void leaveWithCollider() {
        GameObject& o = object();
        if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
        o.remove(*this);
    }

protected:
    // A completion for a tween or a timer that runs `step` on this script
    // if the script still lives then, holding its handle, never `this`.
    template <class S, class F>
    static std::function<void()> later(const S& script, F step) {
        uint64_t id = script.scriptId;
        return [&engine = script.engine(), id, step] {
            if (auto* s = dynamic_cast<S*>(engine.resolveScript(id))) step(*s);
        };
    }

private:
    [[noreturn]] void missing(std::string_view name, const std::string& what) const;
};

}  // namespace spk
