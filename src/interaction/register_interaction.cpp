#include "interaction/cleaning_drag.h"
#include "interaction/garbage_drag.h"
#include "interaction/placement_drag.h"
#include "platform/script_registry.h"

namespace spk {

// Each family is one class registered once per room, under the name the
// room's scene file uses: "S" + (scene number) + "_" + the family's name.
void registerInteractionScripts(ScriptRegistry& r) {
    r.add<Drag1>("Drag1").needsCollider2D();
    for (const HouseRoom& room : kHouse) {
        std::string s = "S" + std::to_string(room.scene) + "_";
        r.add<GarbageDrag>(s + "GarbageDrag", room.id).field("StartScale", &GarbageDrag::StartScale).needsCollider2D();
        r.add<CleaningDrag>(s + "CleaningDrag", room.id).needsCollider2D();
        r.add<CleaningContact>(s + "CleanColiders", room.id);
        r.add<PlacementDrag>(s + "PlacementsDrag", room.id).needsCollider2D();
    }
}

}  // namespace spk
