// Scene objects by name at the moment of use, and the few things every
// script does with them. Named objects are required content.
#pragma once

#include <string>

#include "platform/engine.h"

namespace spk {

inline Engine& theEngine() { return Engine::current(); }
inline GameObject& named(const std::string& name) { return *theEngine().find(name); }
inline Sprite& spriteOf(const std::string& name) { return *named(name).get<Sprite>(); }
inline void showSprite(const std::string& name, bool on) { spriteOf(name).enabled = on; }
inline void play(const std::string& name) { named(name).get<SoundSource>()->play(); }
inline void stopSound(const std::string& name) { named(name).get<SoundSource>()->stop(); }
// The object's particles, and its sound where it has one.
inline void burst(const std::string& name) {
    GameObject& o = named(name);
    if (auto* s = o.get<SoundSource>()) s->play();
    o.get<ParticleEmitter>()->play();
}

}  // namespace spk
