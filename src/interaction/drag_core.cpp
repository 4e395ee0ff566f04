#include "interaction/drag_core.h"

#include <algorithm>

#include "platform/engine.h"

namespace spk {

void Callback::detach(Handler h) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), h);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
}

void Callback::operator()() const {
    auto copy = handlers_;  // a handler may attach or detach
    for (auto h : copy) h();
}

void DragCore::press(GameObject& o, Vec2 pointer) {
    Vec3 p = o.position();
    offset = {p.x - pointer.x, p.y - pointer.y, p.z - screenPoint.z};
}

void DragCore::drag(GameObject& o, Vec2 pointer) { o.setPosition({pointer.x + offset.x, pointer.y + offset.y, 0}); }

void DragCore::release(Engine& engine) { engine.cursorVisible = true; }

void Drag1::pointerDown() {
    core.press(object(), engine().pointerWorld());
    core.ActionDownEvent();
}

void Drag1::pointerDrag() {
    core.drag(object(), engine().pointerWorld());
    core.ActionMoveEvent();
}

void Drag1::pointerUp() {
    core.release(engine());
    core.ActionUpEvent();
}

}  // namespace spk
