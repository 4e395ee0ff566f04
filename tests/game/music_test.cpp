// The music under the voice: while a spoken line plays the music steps down,
// and it comes back once the line ends; other sounds leave it be.
#include <gtest/gtest.h>

#include "game/sound.h"
#include "support/harness.h"

namespace spk::test {
namespace {

TEST(Music, StepsDownUnderASpokenLineAndComesBack) {
    Harness h(SPARKLE_ASSETS);
    Engine& e = h.startGame();
    e.loadScene(0);
    e.loadScene(2);  // the music plays on into the Bedroom
    h.frames(2);
    SoundSource& music = *e.find("BGMusic")->get<SoundSource>();
    const float level = music.volume;
    ASSERT_GT(level, 0);

    SoundSource& effect = *e.find("SoundManager")->get<SoundSource>();  // a click: no words
    effect.play();
    h.frames(30);
    EXPECT_EQ(music.volume, level);

    SoundSource& cheer = *e.find("Cheer1")->get<SoundSource>();
    ASSERT_TRUE(spoken(cheer.clip));
    cheer.play();
    h.frames(30);
    EXPECT_NEAR(music.volume, level * BgSoundController::kUnderSpeech, 0.01f);
    cheer.stop();
    h.frames(30);
    EXPECT_EQ(music.volume, level);
}

}  // namespace
}  // namespace spk::test
