/*
 * Registers three repair scripts by name and reads the one field given here, boundary; two of them
 * ask for a 2D collider.
 */
#include "game/register_game.h"
#include "repairs/bedroom/screw_driver_drag.h"

namespace spk {
namespace {

// A wire end's limits: [xmin, Xmax, ymin, Ymax].
struct BoundaryField {
    static void read(const nlohmann::json& j, Boundary& b, FieldReader& r) {
        std::vector<float> v;
        r.read(j, v);
        // Checked first, since the four indexed reads below would run past a shorter list.
        if (v.size() != 4) throw FieldError("expected [xmin, Xmax, ymin, Ymax]");
        b = {v[0], v[1], v[2], v[3]};
    }
};

}  // namespace

void registerRepairScripts(ScriptRegistry& r) {
    r.add<_2ScrewDriverDrag>("_2ScrewDriverDrag").field("boundary", &_2ScrewDriverDrag::boundary, &BoundaryField::read).needsCollider2D();
    r.add<DragRotation>("DragRotation").needsCollider2D();
    r.add<S2_WireCollider>("S2_WireCollider");
}

}  // namespace spk
