/*
 * Counts TotalTime down in game time and shows it on this object's own text until the celebration
 * reports the room done. timeOver() runs once, guarded by IsTimeOver: it freezes game time, marks
 * the room's replay pending for the loading screen and tells the room's RoomLink.
 */
#include "flow/timer_script.h"

#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "game/celebration.h"
#include "game/house.h"
#include "interaction/room_link.h"

namespace spk {

void TimerScript::start() {
    TimeOverDialog->setActive(false);
    celebration_ = &scriptOn<Celebration>("Celebration");
}

void TimerScript::refresh() {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    partOf<Text>(object()).text = text;
}

void TimerScript::update() {
    if (celebration_->roomDone()) return;
    // Below 1, not at 0, because the seconds are floored: 0.99 left already reads 0:00.
    if (!IsTimeOver && TotalTime < 1) timeOver();
    if (TotalTime >= 0.9f) {
        TotalTime -= engine().deltaTime();
        // With 65.4 seconds left this gives 1 and 5, shown as 1:05.
        minutes = std::floor(TotalTime / 60);
        seconds = std::floor(TotalTime - minutes * 60);
        refresh();
    }
}

void TimerScript::timeOver() {
    Log::info("time over");
    seconds = 0;
    refresh();
    engine().timeScale = 0;
    if (GameObject* stop = findOptional("StopCollider")) partOf<BoxCollider2D>(*stop).enabled = true;
    IsTimeOver = true;
    TimeOverDialog->setActive(true);
    if (const HouseRoom* room = roomInScene(engine().scene().number)) {
        replayOf(room->id).pending = true;
        scriptOn<RoomLink>(room->controller).timeOver();
    }
    part<Button>("PauseBtn").enabled = false;
    play("popSound");
}

}  // namespace spk
