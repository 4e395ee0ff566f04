/*
 * Sends script helpers and reference lookups to whichever engine is current at the call, while
 * named operations run from the script's own class table.
 */
#include "platform/script.h"

#include "platform/engine.h"

namespace spk {

GameObject* ObjectRef::get() const { return Engine::current().resolve(id); }

Engine& Script::engine() const { return Engine::current(); }

GameObject* Script::find(std::string_view name) const { return Engine::current().find(name); }

void Script::invoke(std::string_view op, float delay) { Engine::current().invoke(*this, op, delay); }

void Script::startRoutine(Routine r) { Engine::current().startRoutine(*this, std::move(r)); }

bool Script::call(std::string_view op, std::optional<int> arg) {
    if (!scriptClass) return false;
    auto it = scriptClass->ops.find(op);
    if (it == scriptClass->ops.end()) return false;
    // An operation registered with an int parameter gets 0 when `arg` is empty; one without
    // parameters ignores `arg`.
    it->second(*this, arg);
    return true;
}

}  // namespace spk
