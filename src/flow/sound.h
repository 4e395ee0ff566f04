// The scene's sound player, the background music that plays on across
// scenes, and the player's sound switch.
#pragma once

#include "platform/script.h"

namespace spk {

class SoundManager : public Script {
public:
    ObjectRef effectSource, loopSource;  // sound sources on this object
    static inline SoundManager* instance = nullptr;

    ~SoundManager() override;
    void awake() override;
    void PlayEffect(const Sound& x);
    void PlayLoop(const Sound& x);
    void StopLoop();
};

class BgSoundController : public Script {
public:
    static inline BgSoundController* instance = nullptr;
    static BgSoundController* Instance() { return instance; }

    ~BgSoundController() override;
    void awake() override;
};

// The sound on/off button: stored as "SoundOff" (1: silent), honoured by
// every sound and the music.
class SoundToggle : public Script {
public:
    Picture onPicture, offPicture;
    void start() override;
    void Toggle();
    static void apply(Engine& engine);

private:
    void show();
};

}  // namespace spk
