#include "game/register_game.h"
#include "interaction/cleaning_drag.h"
#include "interaction/garbage_drag.h"
#include "interaction/placement_drag.h"

namespace spk {
namespace {

template <class T>
void addGarbage(ScriptRegistry& r, const char* name) {
    r.add<T>(name).field("StartScale", &T::StartScale).needsCollider2D();
}

}  // namespace

void registerInteractionScripts(ScriptRegistry& r) {
    r.add<Drag1>("Drag1").needsCollider2D();
    addGarbage<S2_GarbageDrag>(r, "S2_GarbageDrag");
    addGarbage<S3_GarbageDrag>(r, "S3_GarbageDrag");
    addGarbage<S4_GarbageDrag>(r, "S4_GarbageDrag");
    addGarbage<S5_GarbageDrag>(r, "S5_GarbageDrag");
    r.add<S2_CleaningDrag>("S2_CleaningDrag").needsCollider2D();
    r.add<S3_CleaningDrag>("S3_CleaningDrag").needsCollider2D();
    r.add<S4_CleaningDrag>("S4_CleaningDrag").needsCollider2D();
    r.add<S5_CleaningDrag>("S5_CleaningDrag").needsCollider2D();
    r.add<S2_CleanColiders>("S2_CleanColiders");
    r.add<S3_CleanColiders>("S3_CleanColiders");
    r.add<S4_CleanColiders>("S4_CleanColiders");
    r.add<S5_CleanColiders>("S5_CleanColiders");
    r.add<S2_PlacementsDrag>("S2_PlacementsDrag").needsCollider2D();
    r.add<S3_PlacementsDrag>("S3_PlacementsDrag").needsCollider2D();
    r.add<S4_PlacementsDrag>("S4_PlacementsDrag").needsCollider2D();
    r.add<S5_PlacementsDrag>("S5_PlacementsDrag").needsCollider2D();
}

}  // namespace spk
