/*
 * Registers the wall repair's sequencer and its drag script, binding the sequence's steps to names
 * by which they can be called.
 */
#include "platform/script_registry.h"
#include "repairs/washroom/mini_game.h"
#include "repairs/washroom/pipe_drag.h"

namespace spk {

void registerWashRoomRepair(ScriptRegistry& r) {
    r.add<WallRepair>("S3_MiniGame")
        .field("MiniGame", &WallRepair::MiniGame)
        .op("PipesIN", &WallRepair::PipesIN)
        .op("BricksIn", &WallRepair::BricksIn)
        .op("CementIn", &WallRepair::CementIn)
        .op("TrowelDragAd", &WallRepair::TrowelDragAd)
        .op("WaitTrowel", &WallRepair::WaitTrowel)
        .op("NextTrowel", &WallRepair::NextTrowel)
        .op("PaintIn", &WallRepair::PaintIn)
        .op("MiniEnd", &WallRepair::MiniEnd)
        .op("MiniGameEnd", &WallRepair::MiniGameEnd);
    // leaveWithCollider() takes the collider away with the script, so a tool needs one again for a
    // further turn.
    r.add<WallToolDrag>("S3_PipeDrag").needsCollider2D();
}

}  // namespace spk
