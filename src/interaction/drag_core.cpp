/*
 * Carries an object under the pointer and notifies handlers: press() stores the grab offset,
 * drag() applies it, and Drag1 fires the matching callback after each step.
 */
#include "interaction/drag_core.h"

#include <algorithm>

#include "platform/engine.h"

namespace spk {

void Callback::detach(Handler h) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), h);
    // base() of a reverse iterator points one past its element, hence the step first: detaching a
    // from [a, b, a] leaves [a, b].
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
}

void Callback::operator()() const {
    auto copy = handlers_;  // a handler may attach or detach
    for (auto h : copy) h();
}

void DragCore::press(GameObject& o) {
    Vec3 p = o.position();
    Vec2 w = Engine::current().pointerWorld();
    offset = {p.x - w.x, p.y - w.y, p.z - screenPoint.z};
}

void DragCore::drag(GameObject& o) {
    Vec2 w = Engine::current().pointerWorld();
    o.setPosition({w.x + offset.x, w.y + offset.y, 0});
}

void DragCore::release() { Engine::current().cursorVisible = true; }

void Drag1::pointerDown() {
    core.press(object());
    core.ActionDownEvent();
}

void Drag1::pointerDrag() {
    core.drag(object());
    core.ActionMoveEvent();
}

void Drag1::pointerUp() {
    core.release();
    core.ActionUpEvent();
}

}  // namespace spk
