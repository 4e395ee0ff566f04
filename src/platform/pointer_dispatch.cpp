// Where a press, its drags and its release go, and the back key: to an
// advert or the topmost modal while one is up, else to what the press hit.
#include "platform/engine.h"

namespace spk {

void Engine::callBinding(const Binding& b) {
    GameObject* target = find(b.object);
    if (!target) return;
    for (auto* s : target->scripts()) {
        if (!b.script.empty() && s->scriptClass->name != b.script) continue;
        if (s->call(b.op, b.arg)) return;
    }
}

GameObject* Engine::pressTakenBy() const {
    return press_ && (press_->button || !press_->scripts.empty()) ? resolve(press_->object) : nullptr;
}

void Engine::dispatchPointer() {
    const PointerState& p = input_.pointer;
    // An advert that comes up under a held finger ends that press there, as
    // if the finger had lifted but with no click; the rest of the touch goes
    // to the advert.
    if (advertUp_ && press_) {
        endPress(false);
        swallowing_ = p.held;
    }
    // A press that went to an advert (or closed it) ends there: none of it
    // reaches the scene, not even once the advert has gone.
    if (p.wentDown) swallowing_ = advertUp_;
    if (swallowing_) {
        if (p.wentUp || !p.held) swallowing_ = false;
        return;
    }
    // While the fade covers the screen the old scene takes no press; once the
    // new scene shows through, it does.
    bool covering = fade_ && !fade_->covered;
    if (p.wentDown && !covering) {
        bool isButton = false;
        GameObject* hit = hitTest(p.screen, isButton);
        if (hit && isButton) {
            auto* b = hit->get<Button>();
            if (b->interactable) {
                press_ = Press{hit->id(), {}, true};
                for (auto& bind : std::vector<Binding>(b->onPress)) callBinding(bind);
            }
        } else if (hit && !hit->get<Widget>()) {
            press_ = Press{hit->id(), {}, false};
            for (auto* s : hit->scripts()) press_->scripts.push_back(s->scriptId);
            for (auto id : press_->scripts)
                if (Script* s = resolveScript(id); s && s->enabled && s->awoken) s->pointerDown();
        }
    } else if (p.held && press_ && !press_->button) {
        GameObject* o = resolve(press_->object);
        bool any = false;
        if (o && o->activeInHierarchy())
            for (auto id : press_->scripts)
                if (Script* s = resolveScript(id); s && s->enabled) {
                    any = true;
                    s->pointerDrag();
                }
        if (!any) press_.reset();  // the pressed scripts are gone: the drag is over
    }
    if (p.wentUp && press_) endPress(true);
}

void Engine::endPress(bool click) {
    Press done = std::move(*press_);
    press_.reset();
    GameObject* o = resolve(done.object);
    if (!o) return;
    if (done.button) {
        auto* b = o->get<Button>();
        if (!b || !b->live()) return;
        for (auto& bind : std::vector<Binding>(b->onRelease)) callBinding(bind);
        bool isButton = false;
        if (click && b->interactable && hitTest(input_.pointer.screen, isButton) == o)
            for (auto& bind : std::vector<Binding>(b->onClick)) callBinding(bind);
    } else {
        for (auto id : done.scripts)
            if (Script* s = resolveScript(id); s && s->enabled) s->pointerUp();
    }
}

// The back key goes to the advert or the topmost modal when one is up:
// it closes them where their owners say so, and the scene never sees it.
void Engine::dispatchBack() {
    back_ = false;
    if (!input_.back) return;
    if (advertUp_) {
        ads->back();
        return;
    }
    if (GameObject* modal = topModal()) {
        for (auto& bind : std::vector<Binding>(modal->get<Widget>()->onBack)) callBinding(bind);
        return;
    }
    back_ = true;
}

}  // namespace spk
