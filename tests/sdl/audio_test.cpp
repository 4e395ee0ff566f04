// Sound on SDL's dummy audio driver, which mixes in real time into nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/sdl/sdl_backend.h"
#include "sdl_test_support.h"

namespace spk {
namespace {

class AudioTest : public test::QuietLog {
  protected:
    void SetUp() override {
        QuietLog::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = openAudio(test::assets());
        ASSERT_TRUE(audio_);
        ASSERT_EQ(dynamic_cast<NullAudio*>(audio_.get()), nullptr)
            << "the dummy driver should open";
    }
    std::unique_ptr<AudioDevice> audio_;
    const Sound tone_{"audio/tone.ogg"};    // 2 s, like the game's effects and short loops
    const Sound theme_{"audio/theme.ogg"};  // 6 s
};

TEST_F(AudioTest, PlaysAndStopsAnEffect) {
    int v = audio_->play(tone_, 0.5f, false);
    ASSERT_GE(v, 0);
    EXPECT_TRUE(audio_->playing(v));
    audio_->setVolume(v, 1);
    audio_->stop(v);
    EXPECT_FALSE(audio_->playing(v));
}

// A voice belongs to one sound: once its channel plays another, the old
// voice neither reports it nor stops it.
TEST_F(AudioTest, AReusedChannelIsNotTheOldVoice) {
    int first = audio_->play(tone_, 1, false);
    ASSERT_GE(first, 0);
    audio_->stop(first);
    int second = audio_->play(tone_, 1, false);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio_->playing(first));
    audio_->stop(first);
    EXPECT_TRUE(audio_->playing(second));
}

TEST_F(AudioTest, ManyAtOnceStillPlay) {
    int last = -1;
    for (int i = 0; i < 40; ++i) last = audio_->play(tone_, 0.1f, false);
    EXPECT_GE(last, 0);
    EXPECT_TRUE(audio_->playing(last));
}

TEST_F(AudioTest, LongOggLoopPlaysAsMusicAndCarriesOn) {
    int v = audio_->play(theme_, 0.5f, true);
    ASSERT_GE(v, 0);
    EXPECT_TRUE(audio_->playing(v));
    // An effect alongside does not disturb it.
    int fx = audio_->play(tone_, 1, false);
    EXPECT_TRUE(audio_->playing(fx));
    EXPECT_TRUE(audio_->playing(v));
    // The same loop asked for again goes on; the old voice lets go of it.
    int again = audio_->play(theme_, 0.5f, true);
    ASSERT_GE(again, 0);
    EXPECT_FALSE(audio_->playing(v));
    audio_->stop(v);
    EXPECT_TRUE(audio_->playing(again));
    audio_->stop(again);
    EXPECT_FALSE(audio_->playing(again));
}

// A short .ogg loop (the vacuum, the pump) is mixed as an effect: streamed
// as music it would cut the theme off, and the theme would cut it off.
TEST_F(AudioTest, ShortOggLoopPlaysBesideTheMusic) {
    int loop = audio_->play(tone_, 0.5f, true);
    ASSERT_GE(loop, 0);
    int music = audio_->play(theme_, 0.5f, true);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(audio_->playing(loop));
    EXPECT_TRUE(audio_->playing(music));
    // A second round of the same loop, as when the vacuum starts again.
    audio_->stop(loop);
    int again = audio_->play(tone_, 0.5f, true);
    EXPECT_TRUE(audio_->playing(again));
    EXPECT_TRUE(audio_->playing(music));
}

// A sound that is not there or does not decode is named once in the log and
// plays as nothing, as an effect and as a loop.
TEST_F(AudioTest, BadSoundsAreLoggedOnce) {
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"audio/nope.wav", "sound missing: audio/nope.wav"},
        {"audio/nope.ogg", "sound missing: audio/nope.ogg"},
        {"audio/broken.wav", "sound unreadable: audio/broken.wav"},
        {"audio/broken.ogg", "sound unreadable: audio/broken.ogg"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (bool loop : {false, true, false}) EXPECT_EQ(audio_->play(Sound{c.path}, 1, loop), -1);
        EXPECT_EQ(countLines(Log::Level::Error, c.path), 1);
        EXPECT_EQ(countLines(Log::Level::Error, c.error), 1);
    }
    EXPECT_FALSE(audio_->playing(-1));
    EXPECT_GE(audio_->play(tone_, 1, false), 0);  // the good ones still play
}

// Sounds a browser page is still fetching: an effect is skipped without a
// word and plays once its file has come; the music counts as started and is
// heard, on the same voice, from its arrival; stopped meanwhile, it stays off.
TEST_F(AudioTest, SoundsOnTheirWay) {
    bool away = true;
    audio_ = nullptr;  // one device at a time
    audio_ = openAudio(test::assets(), [&](const std::string& path) { return away && path != "audio/broken.ogg"; });
    ASSERT_TRUE(audio_);
    EXPECT_EQ(audio_->play(tone_, 1, false), -1);
    int music = audio_->play(theme_, 0.5f, true);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(audio_->playing(music));
    audio_->setVolume(music, 0.8f);
    audio_->filesArrived();  // others came; this one is still away
    EXPECT_TRUE(audio_->playing(music));

    away = false;
    audio_->filesArrived();
    EXPECT_TRUE(audio_->playing(music));
    SDL_Delay(50);
    EXPECT_TRUE(audio_->playing(music));
    EXPECT_GE(audio_->play(tone_, 1, false), 0);
    audio_->stop(music);
    EXPECT_FALSE(audio_->playing(music));

    away = true;
    audio_ = nullptr;  // a device that has not met the music yet
    audio_ = openAudio(test::assets(), [&](const std::string&) { return away; });
    int again = audio_->play(theme_, 0.5f, true);
    audio_->stop(again);
    away = false;
    audio_->filesArrived();
    EXPECT_FALSE(audio_->playing(again));
    EXPECT_EQ(countLines(Log::Level::Error, "audio/"), 0);
}

TEST(AudioOpen, NoDeviceRunsSilent) {
    Log::setSink(nullptr);
    Log::clear();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = openAudio(test::assets());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio);
    EXPECT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].text, "audio: no device, running silent");
}

}  // namespace
}  // namespace spk
