#include "runner/monkey.h"

#include <iostream>
#include <random>

#include "platform/log.h"

namespace spk {

int runMonkey(Engine& engine, int scene, float seconds, uint32_t seed) {
    std::mt19937 rng(seed);
    auto chance = [&](float p) { return std::uniform_real_distribution<float>(0, 1)(rng) < p; };
    auto point = [&] {
        Vec2 s = engine.screenSize();
        return Vec2{std::uniform_real_distribution<float>(0, s.x)(rng), std::uniform_real_distribution<float>(0, s.y)(rng)};
    };
    constexpr float kStep = 1.0f / 60;
    auto step = [&](FrameInput in) {
        if (engine.fatalError() || engine.quitRequested()) return false;
        engine.frame(kStep, in);
        if (engine.ads && engine.ads->fullScreenShowing() && chance(0.02f)) {
            // A full-screen advert: tap its close button sometimes, like a child would.
            FrameInput tap;
            tap.pointer = {Vec2{engine.screenSize().x * 0.93f, engine.screenSize().y * 0.11f}, true, true, false};
            engine.frame(kStep, tap);
        }
        return true;
    };
    engine.loadScene(0);
    step({});
    if (scene != 0) engine.loadScene(scene);
    FrameInput in;
    for (float t = 0; t < seconds && !engine.fatalError();) {
        in = {};
        in.pointer.screen = point();
        in.pointer.held = true;
        in.pointer.wentDown = true;
        if (!step(in)) break;
        in.pointer.wentDown = false;
        int frames = std::uniform_int_distribution<int>(1, 90)(rng);  // a tap or a drag
        Vec2 to = point();
        for (int i = 1; i <= frames; ++i) {
            in.pointer.screen = in.pointer.screen + (to - in.pointer.screen) * (1.0f / (frames - i + 1));
            if (!step(in)) break;
        }
        in.pointer.held = false;
        in.pointer.wentUp = true;
        step(in);
        in.pointer.wentUp = false;
        if (chance(0.01f)) {
            in.back = true;
            step(in);
            in.back = false;
        }
        if (chance(0.02f) && engine.timeScale == 0) engine.timeScale = 1;  // out of a pause now and then
        t += kStep * (frames + 2);
    }
    if (engine.fatalError()) {
        std::cout << "monkey: the game stopped: " << *engine.fatalError() << std::endl;
        return 1;
    }
    // The way home must still work whatever state the room is in.
    engine.timeScale = 1;
    if (!engine.quitRequested()) engine.loadScene(0);
    for (int i = 0; i < 5; ++i) engine.frame(kStep, {});
    bool home = engine.scene().number == 0 || engine.quitRequested();
    std::cout << (home ? "monkey passed" : "monkey: could not get back to the main menu") << std::endl;
    return home ? 0 : 1;
}

}  // namespace spk
