/*
 * Finds scene objects by name and turns a failed lookup into a SceneError that tells which scene,
 * object and script asked.
 */
#include "game/lookups.h"

namespace spk {

GameObject& GameScript::named(std::string_view name) const {
    if (GameObject* o = find(name)) return *o;
    // missing() never returns, so this path needs no return value.
    missing(name, "is not in the scene");
}

void GameScript::burst(std::string_view name) const {
    GameObject& o = named(name);
    // The sound is optional; the emitter is not.
    if (auto* s = o.get<SoundSource>()) s->play();
    part<ParticleEmitter>(name).play();
}

void GameScript::missing(std::string_view name, const char* what) const {
    const std::string scriptName = scriptClass ? scriptClass->name : "?";
    throw SceneError("scene " + engine().scene().name + ": object \"" + object().name() + "\": script \"" +
                     scriptName + "\": \"" + std::string(name) + "\" " + what);
}

}  // namespace spk
