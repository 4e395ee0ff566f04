// The drag core every draggable script shares: at the press the object keeps
// its grab offset from the pointer, on every drag frame it sits under the
// pointer at that offset (z forced to 0), kept out of the buttons' band, at
// the release its picture stands upright and the cursor shows. Family
// scripts add their steps between the core's steps and its callbacks.
#pragma once

#include <vector>

#include "platform/script.h"

namespace spk {

// A zero-argument notification with an ordered list of handlers.
class Callback {
public:
    using Handler = void (*)();
    void attach(Handler h) { handlers_.push_back(h); }
    // Removes the last attachment of h; nothing if h is not attached.
    void detach(Handler h);
    void operator()() const;

private:
    std::vector<Handler> handlers_;
};

// The buttons' band: the counter, the tool tray, the level timer and the pause
// button along the top of the screen, and a margin round each. What a child
// carries never comes under one of them: where the part the finger holds
// (the carried object's box collider) would come within the margin of a band
// member drawn over it, the object is pushed straight down, out of the band.
// Where its picture still reaches into a member (a mop's handle above the
// held middle), the picture alone leans over about the finger by the least
// angle that keeps it clear, and stands up again as the finger leaves; the
// object and its colliders do not turn, so every stain stays in reach. Things drawn over a member (the tools over their tray) pass it
// freely.
// Adds the band's names to what a dragging script looks up; a scene may lack
// any of them.
void declareButtonBand(Lookups& names);

struct DragCore {
    Vec3 screenPoint;  // never assigned: its z (0) is the conversion depth
    Vec3 offset;       // object world position minus pointer world point, at the press
    Callback ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    // The pointer is the frame's, a world point.
    void press(GameObject& o, Vec2 pointer);  // before the family's press steps
    void drag(const Script& by, Vec2 pointer);  // by's object; before the family's drag steps
    void release(const Script& by);           // by's picture stands up; before the family's release steps
};

// The drag core alone.
class Drag1 : public Script {
public:
    DragCore core;
    Lookups looksUp() const override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
};

}  // namespace spk
