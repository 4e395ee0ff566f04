#include "runner/monkey.h"

#include <iostream>

#include "platform/log.h"

namespace spk {

namespace {
constexpr float kStep = 1.0f / 60;
}

int playRandomly(Engine& engine, double seconds, std::mt19937& rng) {
    auto chance = [&](float p) { return std::uniform_real_distribution<float>(0, 1)(rng) < p; };
    auto point = [&] {
        Vec2 s = engine.screenSize();
        return Vec2{std::uniform_real_distribution<float>(0, s.x)(rng), std::uniform_real_distribution<float>(0, s.y)(rng)};
    };
    double played = 0;  // a float would stop growing at 524 288 s
    int restarts = 0;
    auto* silent = dynamic_cast<NullAudio*>(&engine.audio());  // its sounds end as the frames go by
    auto step = [&](FrameInput in) {
        engine.frame(kStep, in);
        if (silent) silent->advance(kStep);
        played += kStep;
        if (engine.ads && engine.ads->fullScreenShowing() && chance(0.02f)) {
            // A full-screen advert: tap its close button sometimes, like a child would.
            FrameInput tap;
            tap.pointer = {Vec2{engine.screenSize().x * 0.93f, engine.screenSize().y * 0.11f}, true, true, false};
            engine.frame(kStep, tap);
        }
    };
    while (played < seconds && !engine.fatalError()) {
        if (engine.quitRequested()) {
            // The child closed the game from its exit dialog and opens it again.
            ++restarts;
            engine.cancelQuit();
            engine.loadScene(0);
        }
        // Half the gestures are taps (a button fires only when released on
        // itself), the others drags to a random point.
        bool tap = chance(0.5f);
        FrameInput in;
        in.pointer.screen = point();
        in.pointer.held = in.pointer.wentDown = true;
        step(in);
        in.pointer.wentDown = false;
        int frames = tap ? 1 : std::uniform_int_distribution<int>(1, 90)(rng);
        Vec2 to = tap ? in.pointer.screen : point();
        for (int i = 1; i <= frames; ++i) {
            in.pointer.screen = in.pointer.screen + (to - in.pointer.screen) * (1.0f / (frames - i + 1));
            step(in);
        }
        in.pointer.held = false;
        in.pointer.wentUp = true;
        step(in);
        if (chance(0.01f)) step({.back = true});
        if (chance(0.02f) && engine.timeScale == 0) engine.timeScale = 1;  // out of a pause now and then
    }
    return restarts;
}

int runMonkey(Engine& engine, int scene, double seconds, uint32_t seed) {
    std::mt19937 rng(seed);
    engine.loadScene(0);
    engine.frame(kStep, {});
    if (scene != 0) engine.loadScene(scene);
    int restarts = playRandomly(engine, seconds, rng);
    if (engine.fatalError()) {
        std::cout << "monkey: the game stopped: " << *engine.fatalError() << std::endl;
        return 1;
    }
    // The way home must still work whatever state the room is in.
    engine.timeScale = 1;
    engine.cancelQuit();
    engine.loadScene(0);
    for (int i = 0; i < 5; ++i) engine.frame(kStep, {});
    bool home = engine.scene().number == 0;
    std::cout << "monkey: " << seconds << " s played, " << restarts << " restarts after a quit" << std::endl;
    std::cout << (home ? "monkey passed" : "monkey: could not get back to the main menu") << std::endl;
    return home ? 0 : 1;
}

}  // namespace spk
