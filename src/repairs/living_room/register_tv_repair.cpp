/*
 * Registers the Living Room repair's three classes under string names that differ from their C++
 * names, such as TvRepair as "S4_MiniGame", so a class can be renamed in C++ while its registered
 * name stays.
 */
#include "platform/script_registry.h"
#include "repairs/living_room/tv_repair.h"
#include "repairs/living_room/tv_tools.h"

namespace spk {

void registerLivingRoomRepair(ScriptRegistry& r) {
    r.add<TvRepair>("S4_MiniGame")
        .field("MiniGame", &TvRepair::MiniGame)
        .field("Screw", &TvRepair::Screw)
        .field("ScrewTopVPosition", &TvRepair::ScrewTopVPosition)
        .field("BarPosition", &TvRepair::BarPosition)
        .field("ScrewsPosition", &TvRepair::ScrewsPosition)
        .field("ViewPosition", &TvRepair::ViewPosition)
        .field("ViewSize", &TvRepair::ViewSize)
        .op("ScrewOpen", &TvRepair::ScrewOpen)
        .op("ScrewClose", &TvRepair::ScrewClose)
        .op("CircuitChipIn", &TvRepair::CircuitChipIn)
        .op("TvBackReturn", &TvRepair::TvBackReturn)
        .op("BtnLidIn", &TvRepair::BtnLidIn)
        .op("MiniGameEnd", &TvRepair::MiniGameEnd);
    // The two pointer behaviours register no fields or ops, just their need for a 2D collider.
    r.add<TvToolDrag>("S4_ScrewDriverDrag").needsCollider2D();
    r.add<TvScrewTurn>("S4_DragRotation").needsCollider2D();
}

}  // namespace spk
