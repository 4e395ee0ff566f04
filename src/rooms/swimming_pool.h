// The Swimming Pool's controller: the shared room steps, plus the move button
// that comes up at 33 tasks for the water change, the cracked tile that opens
// the tiles repair at 35, a pause that also freezes the move button, and the
// game's end screen (the last room has no next-level button).
#pragma once

#include <string>

#include "rooms/room_controller.h"

namespace spk {

class S5_SwimmingPool : public RoomOf<S5_SwimmingPool> {
  public:
    static constexpr RoomId kId = RoomId::SwimmingPool;
    static constexpr const RoomRow& kRow = kSwimmingPool;
    static constexpr int kMoveButtonTasks =
        33;  // every cleaning task done: the water change's turn

    ObjectRef MoveBtn;       // the water change's move button, the object "MoveBtn"
    std::string rateUsLink;  // the app's id in the store, for the end screen's rating button

    static inline bool MoveBtnShow = true;  // the move button has yet to come up this visit
    static inline bool MOveBtsOn = false;   // the move button is up and answers presses
    static inline bool MiniGameStart = false;
    static inline bool CheckSwimmingpoolSceneAd = false;
    static inline int CheckSwimmingpoolScene = 0;

    void update() override;

    void WaterGarbagClean();
    // The pool's own pause and resume, which also freeze and free the move
    // button; the scene's buttons are bound to these.
    void PauseBtn() override;
    void ResumeBtn() override;

    // The end screen and its buttons.
    void EndSceen();
    void RePlay();
    void RateUs();
    void EndHomeBtn();
    void EndSelectionBtn();

  protected:
    ReplayRoute replay() override { return {CheckSwimmingpoolSceneAd, CheckSwimmingpoolScene}; }
    void resetRoom() override;
    void startRoom() override;
    void endOfCleaning() override;
    void pressTargets(Vec2 p) override;

  private:
    void freezeMoveButton(bool frozen);
    void unlockLastRoom();
};

}  // namespace spk
