// The Swimming Pool's controller: the shared room steps, plus the move button
// that comes up at 33 tasks for the water change, the cracked tile that opens
// the tiles repair at 35, and a pause that also freezes the move button.
#pragma once

#include <string>

#include "rooms/room_controller.h"

namespace spk {

class SwimmingPoolController : public RoomController {
public:
    static constexpr RoomId kId = RoomId::SwimmingPool;
    static constexpr int kMoveButtonTasks = 33;  // every cleaning task done: the water change's turn
    static constexpr int kFloatingButton = 3;    // the task button the skimmer greys
    SwimmingPoolController() : RoomController(kId) {}

    ObjectRef MoveBtn;       // the water change's move button, the object "MoveBtn"

    bool moveButtonDue = true;  // the move button has yet to come up this visit
    bool moveButtonUp = false;  // the move button is up and answers presses

    void update() override;
    Lookups looksUp() const override;

    void floatingCleaned() override;  // "WaterGarbagClean"
    void timeOver() override;
    // The pool's own pause and resume, which also freeze and free the move
    // button; the scene's buttons are bound to these.
    void PauseBtn() override;
    void ResumeBtn() override;

protected:
    void startRoom() override;
    void pressTargets(const std::vector<GameObject*>& hit, Vec2 p) override;

private:
    void freezeMoveButton(bool frozen);
};

}  // namespace spk
