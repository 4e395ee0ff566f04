/*
 * Runs the engine without a window, one frame at a time. A test registers its scripts, calls start
 * or startGame, then uses the pointer and key helpers, which all end in step. There the kept
 * pointer state and the one-frame flags become the input of a single engine frame. The helpers use
 * the engine unchecked, so it must be started first.
 */
#include "support/harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "register_game.h"
#include "platform/scene_loader.h"

namespace spk::test {

Harness::Harness(std::filesystem::path assets) : assets_(std::move(assets)) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/sparkle-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
    Log::setSink({});
    Log::clear();
}

Harness::~Harness() {
    // The engine ends before its folder is removed; the error_code overload then keeps a failed
    // removal from throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

Engine& Harness::start(std::filesystem::path settingsFile) {
    EngineConfig c;
    c.assets = assets_;
    c.settingsFile = std::move(settingsFile);
    c.sceneFilesReady = sceneFilesReady;
    c.checkLookups = checkLookups;
    // On a second call the new engine is built before the old one is destroyed, and references to
    // the old one become invalid.
    engine_ = std::make_unique<Engine>(c, registry, audio_);
    return *engine_;
}

Engine& Harness::startGame() {
    registerGameScripts(registry);
    Engine& e = start();
    e.setCatalogue(readCatalogue(assets_ / "scenes" / "catalogue.json"));
    return e;
}

void Harness::step(bool wentDown, bool wentUp, bool back, char typed) {
    FrameInput in;
    in.typed = typed;
    in.pointer = pointer_;
    // Set on the copy only, so the press and release flags last one frame while position and held
    // carry over in pointer_.
    in.pointer.wentDown = wentDown;
    in.pointer.wentUp = wentUp;
    in.back = back;
    in.picturesWaiting = picturesWaiting;
    engine_->frame(1.0f / 60, in);
}

void Harness::back() { step(false, false, true); }

void Harness::type(char digit) { step(false, false, false, digit); }

void Harness::tap(const std::string& widget) {
    GameObject* o = engine_->find(widget);
    ASSERT_TRUE(o && engine_->widgetScreenRect(*o)) << widget << " is no widget";
    // down takes a world point, so the widget's screen centre is converted here and converted back
    // there.
    down(engine_->screenToWorld(engine_->widgetScreenRect(*o)->center()));
    up();
}

void Harness::answerGrownUpCheck() {
    tap("GateAnswer1");
    tap("GateAnswer2");
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) step(false, false);
}

void Harness::down(Vec2 world) {
    pointer_.screen = engine_->worldToScreen(world);
    pointer_.held = true;
    step(true, false);
}

void Harness::moveTo(Vec2 world) {
    pointer_.screen = engine_->worldToScreen(world);
    step(false, false);
}

void Harness::up() {
    pointer_.held = false;
    step(false, true);
}

void registerProbe(ScriptRegistry& r) {
    r.add<Probe>("Probe").op("Hello", &Probe::Hello).op("Arg", &Probe::Arg);
}

Ran runProgram(const std::string& commandLine) {
    Ran r;
    FILE* p = popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads to the end before pclose, so the program can't block on a full pipe.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

}  // namespace spk::test
