// The scene's sound player, the background music that plays on across
// scenes, and the player's sound switch.
#pragma once

#include <string>

#include "game/lookups.h"

namespace spk {

class SoundManager : public GameScript {
public:
    ComponentRef<SoundSource> effectSource, loopSource;  // sound sources on this object
    static inline SoundManager* instance = nullptr;

    ~SoundManager() override;
    void awake() override;
    void PlayEffect(const Sound& x);
    void PlayLoop(const Sound& x);
    void StopLoop();
};

// The music, playing on across scenes; under a spoken line it steps down,
// so the words carry even on a phone's small speaker, and comes back after.
class BgSoundController : public GameScript {
public:
    static constexpr float kUnderSpeech = 0.35f;  // of its level while a line is spoken (about -9 dB)
    static inline BgSoundController* instance = nullptr;
    static BgSoundController* Instance() { return instance; }

    ~BgSoundController() override;
    void awake() override;
    void update() override;

private:
    float level_ = 0;  // the music source's own volume
};

// Whether a sound is one of the spoken lines (cheers, prompts, the room-end
// lines), by the names the sound generator gives them.
bool spoken(const Sound& sound);

// A switch the player flips, stored as a setting (1 or 0) and shown with one
// picture for each state: the sound ("SoundOff", 1: silent, honoured by every
// sound and the music), the music alone ("MusicOff") and timed play
// ("TimedPlay"). Two switches of one setting show the same state.
class SettingToggle : public GameScript {
public:
    std::string key;
    Picture setPicture, clearPicture;  // shown while the setting is 1 / 0
    void start() override;
    void update() override;
    void Toggle();
    // Applies the stored sound and music switches to the audio device.
    static void applySound(Engine& engine);

private:
    void show();
};

}  // namespace spk
