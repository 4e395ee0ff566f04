// A headless engine for tests: fixed 1/60 s frames, silent audio, settings
// in a fresh temporary folder, and a pointer the test moves by hand.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace spk::test {

class Harness {
public:
    explicit Harness(std::filesystem::path assets = SPARKLE_TEST_DATA);
    ~Harness();

    Engine& engine() { return *engine_; }
    ScriptRegistry registry;
    // As a browser page answers whether a scene's files have come; set before start.
    std::function<bool(const std::string& file)> sceneFilesReady;
    // A lookup no script declared stops the game (EngineConfig::checkLookups); set before start.
    bool checkLookups = false;
    // What each frame's input says of the last drawn frame.
    bool picturesWaiting = false;

    // Runs n frames of 1/60 s with the pointer as it is.
    void frames(int n = 1);
    // The pointer at a world point: goes down (one frame), moves, goes up.
    void down(Vec2 world);
    void moveTo(Vec2 world);
    void up();
    // The back key, held for one frame.
    void back();
    // A digit key ('0' to '9') pressed for one frame.
    void type(char digit);
    // A finger's tap on the middle of a widget: down one frame, then up.
    void tap(const std::string& widget);
    // A grown-up's answer to the grown-up check now open: the keys of its answer.
    void answerGrownUpCheck();

    // Creates the engine (after the test registered its script classes).
    Engine& start(std::filesystem::path settingsFile = {});
    // Creates the engine with every game script and the game's scene catalogue.
    Engine& startGame();
    std::filesystem::path dir() const { return dir_; }

private:
    void step(bool wentDown, bool wentUp, bool back = false, char typed = 0);
    std::filesystem::path assets_, dir_;
    NullAudio audio_;
    std::unique_ptr<Engine> engine_;
    PointerState pointer_;
};

// A script class for tests that records every call it receives.
struct Probe : Script {
    std::vector<std::string> calls;
    void awake() override { calls.push_back("awake"); }
    void start() override { calls.push_back("start"); }
    void update() override { calls.push_back("update"); }
    void pointerDown() override { calls.push_back("down"); }
    void pointerDrag() override { calls.push_back("drag"); }
    void pointerUp() override { calls.push_back("up"); }
    void triggerEnter(GameObject& other) override { calls.push_back("enter " + other.name()); }
    void Hello() { calls.push_back("Hello"); }
    void Arg(int n) { calls.push_back("Arg " + std::to_string(n)); }
    size_t count(const std::string& what) const { return std::count(calls.begin(), calls.end(), what); }
};

void registerProbe(ScriptRegistry& r);

// A program run through the shell: its standard output and error, and its
// exit status (128 + the signal when a signal ended it).
struct Ran {
    std::string output;
    int status = -1;
};
Ran runProgram(const std::string& commandLine);

}  // namespace spk::test
