#include "flow/timer_script.h"

#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "rooms/room_controller.h"
#include "rooms/swimming_pool.h"

namespace spk {

bool TimerScript::chosen(Engine& engine) { return engine.settings().get("TimedPlay") == 1; }

void TimerScript::start() { TimeOverDialog->setActive(false); }

void TimerScript::refresh() {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    object().get<Text>()->text = text;
}

void TimerScript::update() {
    if (!IsTimeOver && TotalTime < 1) timeOver();
    if (TotalTime >= 0.9f) {
        TotalTime -= engine().deltaTime();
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
    if (GameObject* stop = find("StopCollider")) stop->get<BoxCollider2D>()->enabled = true;
    IsTimeOver = true;
    TimeOverDialog->setActive(true);
    int room = engine().scene().number;
    if (room >= 2 && room <= 5) replayRoutes()[room - 2].flag = true;
    find("PauseBtn")->get<Button>()->enabled = false;
    find("popSound")->get<SoundSource>()->play();
    if (engine().scene().name == "5-Swimming Pool" && S5_SwimmingPool::MOveBtsOn) {
        find("MoveBtn")->get<Button>()->interactable = false;
        GameObject& next = *find("next");
        // In the pool "next" is a user-interface image on the move button.
        if (auto* s = next.get<Sprite>()) s->enabled = false;
        if (auto* i = next.get<Image>()) i->enabled = false;
        next.get<SoundSource>()->enabled = false;
    }
}

}  // namespace spk
