#include "game/sound.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine.h"

namespace spk {

SoundManager::~SoundManager() {
    if (instance == this) instance = nullptr;
}

void SoundManager::awake() { instance = this; }

void SoundManager::PlayEffect(const Sound& x) {
    // One-shots overlap: each plays on its own voice.
    SoundSource& s = *effectSource;
    s.clip = x;
    s.volume = 1;
    s.voice = engine().audio().play(x, 1, false);
}

void SoundManager::PlayLoop(const Sound& x) {
    SoundSource& s = *loopSource;
    s.clip = x;
    s.play();
}

void SoundManager::StopLoop() {
    SoundSource& s = *loopSource;
    s.stop();
    s.clip = {};
}

BgSoundController::~BgSoundController() {
    if (instance == this) instance = nullptr;
}

void BgSoundController::awake() {
    if (instance && instance != this) {
        // Each visit to the menu brings a copy; the music already plays on. The
        // copy must not be heard in the frame it lives.
        for (auto* s : object().getAll<SoundSource>()) s->stop();
        engine().destroy(object());
        return;
    }
    instance = this;
    level_ = partOf<SoundSource>(object()).volume;
    engine().dontDestroyOnLoad(object());
}

void BgSoundController::update() {
    if (instance != this) return;
    bool speaking = false;
    engine().forEachActive([&](const GameObject& o) {
        if (const auto* s = o.get<SoundSource>(); s && s->voice >= 0 && spoken(s->clip) && s->isPlaying()) speaking = true;
    });
    SoundSource& music = partOf<SoundSource>(object());
    float target = speaking ? level_ * kUnderSpeech : level_;
    // A fifth of the way each frame: down or up in about a tenth of a second, no click.
    float v = music.volume + (target - music.volume) * 0.2f;
    if (std::abs(v - target) < 0.002f) v = target;
    if (v != music.volume) music.setVolume(v);
}

bool spoken(const Sound& sound) {
    static constexpr std::string_view kLines[] = {"audio/cheer", "audio/prompt_", "audio/best.", "audio/didit.",
                                                  "audio/celebrate.", "audio/repaired."};
    return std::any_of(std::begin(kLines), std::end(kLines), [&](std::string_view l) { return sound.path.starts_with(l); });
}

void SettingToggle::applySound(Engine& engine) {
    engine.audio().setMuted(engine.settings().get("SoundOff") == 1);
    engine.audio().setMusicMuted(engine.settings().get("MusicOff") == 1);
}

void SettingToggle::start() { show(); }

void SettingToggle::update() { show(); }

void SettingToggle::Toggle() {
    engine().settings().set(key, engine().settings().get(key) == 1 ? 0 : 1);
    applySound(engine());
    show();
}

void SettingToggle::show() {
    const Picture& shown = engine().settings().get(key) == 1 ? setPicture : clearPicture;
    if (auto* image = object().get<Image>(); image && image->picture != shown) image->picture = shown;
}

}  // namespace spk
