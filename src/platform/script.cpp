/*
 * Connects scripts to the engine that runs them: object lookups, delayed calls and routines are
 * passed on to it, while named operations run through the script's own class. Lookups are checked
 * against what looksUp() declares, and a mismatch throws with describe() as its prefix.
 */
#include "platform/script.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace spk {

// Resolves the id afresh on each call, so no object pointer is kept here to go stale.
GameObject* ObjectRef::get() const { return Engine::current().resolve(id); }

GameObject* Script::findOptional(std::string_view name) const {
    checkLookup(name, true);
    return engine().find(name);
}

// A name declared optional still throws when asked for as required; one declared required passes
// either way.
void Script::checkLookup(std::string_view name, bool mayLack) const {
    if (!engine().config().checkLookups) return;
    for (const Lookup& l : looksUp())
        if (l.name == name && (mayLack || !l.mayLack)) return;
    throw SceneError(describe() + ": looks up \"" + std::string(name) + "\"" + (mayLack ? "" : " as required") +
                     " without declaring it");
}

void Script::checkPart(std::string_view name, Kind part) const {
    if (!engine().config().checkLookups) return;
    bool declared = false;
    for (const Lookup& l : looksUp())
        if (l.name == name) {
            if (std::find(l.parts.begin(), l.parts.end(), part) != l.parts.end()) return;
            // Keep looping: a later entry of the same name may list the part.
            declared = true;
        }
    // Not a name this script looks up (its own object, a field's): a reference covers it.
    if (declared)
        throw SceneError(describe() + ": uses \"" + std::string(name) + "\" for its \"" + sceneKey(part) +
                         "\" without declaring it");
}

std::string Script::describe() const {
    return "scene " + engine().scene().name + ": object \"" + object().name() + "\": script \"" +
           (scriptClass ? scriptClass->name : "?") + "\"";
}

void Script::invoke(std::string_view op, float delay) { engine().invoke(*this, op, delay); }

void Script::startRoutine(Routine r) { engine().startRoutine(*this, std::move(r)); }

// True means the operation ran; one without a parameter ignores `arg`.
bool Script::call(std::string_view op, std::optional<int> arg) {
    if (!scriptClass) return false;
    auto it = scriptClass->ops.find(op);
    if (it == scriptClass->ops.end()) return false;
    it->second(*this, arg);
    return true;
}

}  // namespace spk
