// The window on SDL's dummy video driver: input arrives as pushed events.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/sdl/sdl_backend.h"
#include "sdl_test_support.h"

namespace spk {
namespace {

namespace fs = std::filesystem;

// A 600 x 300 window: the game draws on all of it (the engine fits the
// room's view inside).
class WindowTest : public test::QuietLog {
  protected:
    void SetUp() override {
        QuietLog::SetUp();
        // The driver's name must be in the environment before open starts SDL's video; the 1
        // overwrites a value already set, so a developer's own setting can't bring up a real
        // window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window_ = SdlWindow::open(test::assets(), {.width = 600, .height = 300}, error);
        // A fatal failure here makes GoogleTest skip the test body, so no test dereferences a null
        // window_.
        ASSERT_TRUE(window_) << error;
        window_->poll(false);  // whatever the driver says on opening
    }

    // Motion and button events keep x and y in different union members, so the type decides which
    // are filled. The push copies the event into SDL's queue, where it waits for the next poll.
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
            e.motion.x = x, e.motion.y = y;
        else
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Fingers in window fractions.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Scancode sc) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        // The key code follows from the scancode under the current layout, so both fields agree as
        // they would for a real key.
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlWindow> window_;
};

TEST_F(WindowTest, TheGameHasTheWholeWindow) {
    EXPECT_EQ(window_->viewSize(), (Vec2{600, 300}));
    // The first step is bounded too: time spent opening the window must not reach the game as one
    // long frame.
    float dt = window_->frameTime();
    EXPECT_GE(dt, 0.0f);
    EXPECT_LE(dt, 0.1f);
}

TEST_F(WindowTest, MousePressDragRelease) {
    mouse(SDL_MOUSEBUTTONDOWN, 45, 30);
    FrameInput in = window_->poll(false);
    EXPECT_TRUE(in.pointer.wentDown);
    EXPECT_TRUE(in.pointer.held);
    EXPECT_EQ(in.pointer.screen, (Vec2{45, 30}));

    mouse(SDL_MOUSEMOTION, 100, 200);
    in = window_->poll(false);
    // wentDown holds for a single poll, while held lasts until the release.
    EXPECT_FALSE(in.pointer.wentDown);
    EXPECT_TRUE(in.pointer.held);
    EXPECT_EQ(in.pointer.screen, (Vec2{100, 200}));

    // Up, then a new press, in one frame: the press waits for the next frame.
    mouse(SDL_MOUSEBUTTONUP, 100, 200);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    in = window_->poll(false);
    EXPECT_TRUE(in.pointer.wentUp);
    EXPECT_FALSE(in.pointer.wentDown);
    EXPECT_FALSE(in.pointer.held);
    // The position stays at the release, (100, 200); the waiting press at (10, 10) must not move
    // it a frame early.
    EXPECT_EQ(in.pointer.screen, (Vec2{100, 200}));
    in = window_->poll(false);
    EXPECT_TRUE(in.pointer.wentDown);
    EXPECT_EQ(in.pointer.screen, (Vec2{10, 10}));
}

TEST_F(WindowTest, FirstFingerIsThePointerWhileMultiTouchIsOff) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);  // (300, 150) in the window
    finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    FrameInput in = window_->poll(false);
    EXPECT_TRUE(in.pointer.wentDown);
    EXPECT_EQ(in.pointer.screen, (Vec2{300, 150}));

    // Neither the move nor the lift of finger 2 may touch the pointer, which stays held where
    // finger 1 put it.
    finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
    in = window_->poll(false);
    EXPECT_TRUE(in.pointer.held);
    EXPECT_FALSE(in.pointer.wentUp);
    EXPECT_EQ(in.pointer.screen, (Vec2{300, 150}));

    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    in = window_->poll(false);
    EXPECT_TRUE(in.pointer.wentUp);
    EXPECT_FALSE(in.pointer.held);
}

// The takeover is spread over two polls: first a release for the old finger, then a press for the
// new one, so the game sees each press end before another begins.
TEST_F(WindowTest, NewestFingerTakesOverWhenMultiTouchIsOn) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    window_->poll(true);
    finger(SDL_FINGERDOWN, 2, 0.125f, 0.5f);  // (75, 150)
    FrameInput in = window_->poll(true);
    EXPECT_TRUE(in.pointer.wentUp);
    EXPECT_FALSE(in.pointer.wentDown);
    in = window_->poll(true);
    EXPECT_TRUE(in.pointer.wentDown);
    EXPECT_EQ(in.pointer.screen, (Vec2{75, 150}));
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);  // the first finger no longer counts
    in = window_->poll(true);
    EXPECT_TRUE(in.pointer.held);
}

TEST_F(WindowTest, KeysAndClosing) {
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(window_->poll(false).back);
    // The key was used up by the poll before, so one press gives one back.
    EXPECT_FALSE(window_->poll(false).back);
    key(SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(window_->poll(false).back);
    // Digits of the main row and of the keypad, for the grown-up check; other keys type none.
    for (auto [sc, digit] : {std::pair{SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_KP_3, '3'},
                             {SDL_SCANCODE_KP_0, '0'}, {SDL_SCANCODE_A, '\0'}}) {
        key(sc);
        EXPECT_EQ(window_->poll(false).typed, digit) << SDL_GetScancodeName(sc);
    }
    EXPECT_EQ(window_->poll(false).typed, 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window_->poll(false).quit);
}

TEST_F(WindowTest, F12WritesTheLastFrame) {
    fs::path dir = test::assets() / "shots";
    fs::create_directories(dir);
    fs::path before = fs::current_path();
    // The picture lands in the current folder, so the test moves into an empty one. It moves back
    // before the first assertion, since a failed ASSERT_TRUE returns at once and would leave later
    // tests in the wrong folder.
    fs::current_path(dir);
    DrawList list;
    list.screen = {600, 300};
    // Nothing is on the list but an opaque red background, so any pixel of the picture should be
    // red.
    list.background = {1, 0, 0, 1};
    window_->renderer().draw(list);
    key(SDL_SCANCODE_F12);
    window_->poll(false);
    fs::current_path(before);

    fs::path shot = dir / "sparkle-house-1.png";
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_EQ(countLines(Log::Level::Info, shot.string()), 1);
    test::Image img(shot.string());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width(), 600);  // the whole window
    EXPECT_EQ(img.height(), 300);
    // The default tolerance is 12 a channel: a red of 243 passes, 242 does not.
    EXPECT_TRUE(test::near(img.at(0, 0), {255, 0, 0})) << test::show(img.at(0, 0));
}

// A plain TEST, as the WindowTest fixture would first open a window on the dummy driver.
TEST(WindowOpen, NoDisplayIsAnError) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = SdlWindow::open(test::assets(), {}, error);
    // Put back before the checks, so that windows opened later in this process find the dummy
    // driver whatever the result.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(window);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace spk
