/*
 * Finds scene objects by name for a script, passing each name through checkLookup first, and turns
 * a miss into a SceneError that names both the script and the object.
 */
#include "game/lookups.h"

namespace spk {

GameObject& GameScript::named(std::string_view name) const {
    checkLookup(name, false);
    if (GameObject* o = engine().find(name)) return *o;
    missing(name, "is not in the scene");
}

void GameScript::burst(std::string_view name) const {
    GameObject& o = named(name);
    if (auto* s = o.get<SoundSource>()) s->play();
    partOf<ParticleEmitter>(o).play();
}

void GameScript::missing(std::string_view name, const std::string& what) const {
    throw SceneError(describe() + ": \"" + std::string(name) + "\" " + what);
}

}  // namespace spk
