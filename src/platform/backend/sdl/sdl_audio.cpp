// Sound through SDL2_mixer: effects on channels, long loops streamed as music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_pictures.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace spk {
namespace {

constexpr int kChannels = 32;
// The low five bits of a voice hold its channel, 0 to 31.
constexpr int kChannelBits = 5;  // kChannels == 1 << kChannelBits
// Generations are cut to 24 bits: with the 5 channel bits that makes 29, so a channel voice never
// reaches the music bit or the sign.
constexpr unsigned kGenerationMask = 0xFFFFFF;
// Music voices carry this bit; channel voices stay below it.
constexpr int kMusicVoice = 1 << 30;
// A looped .ogg at least this long streams as music instead of being decoded
// whole into memory.
constexpr double kMusicSeconds = 4.0;

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool isOgg(const std::string& path) { return hasExtension(path, ".ogg"); }

class MixerAudio final : public AudioDevice {
  public:
    MixerAudio(fs::path assets, std::function<bool(const std::string&)> arriving)
        : assets_(std::move(assets)), arriving_(std::move(arriving)) {}

    ~MixerAudio() override {
        // Playback stops before the clips are freed, as the mixer reads from them while they
        // sound, and the clips are freed before the device closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, c] : clips_) {
            if (c.chunk) Mix_FreeChunk(c.chunk);
            if (c.music) Mix_FreeMusic(c.music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(const Sound& sound, float volume, bool loop) override {
        if (sound.empty()) return -1;
        // Only a sound not met before can still be on its way.
        if (arriving_ && !clips_.contains(sound.path) && arriving_(sound.path)) {
            if (!loop) return -1;
            // The music's voice, heard once the file is here.
            waiting_ = {sound.path, volume};
            Mix_HaltMusic();
            musicPath_ = sound.path;
            return kMusicVoice | static_cast<int>(++musicGeneration_ & kGenerationMask);
        }
        Clip& c = clip(sound.path, loop);
        if (c.failed) return -1;
        if (loop && c.music) return playMusic(sound.path, c.music, volume);
        if (!c.chunk && !loadChunk(sound.path, c)) return -1;

        // A free channel gets its volume before it starts, so no first samples
        // play at the previous sound's volume; with all busy, the oldest gives way.
        int ch = -1;
        for (int i = 0; i < kChannels && ch < 0; ++i)
            if (!Mix_Playing(i)) ch = i;
        if (ch < 0) {
            ch = Mix_GroupOldest(-1);
            if (ch < 0) return -1;
            Mix_HaltChannel(ch);
        }
        Mix_Volume(ch, mixVolume(volume));
        if (Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0) < 0) return -1;
        if (paused_) Mix_Pause(ch);
        int gen = static_cast<int>(++generation_[ch] & kGenerationMask);
        return gen << kChannelBits | ch;
    }

    void stop(int voice) override {
        if (isMusic(voice)) {
            if (currentMusic(voice)) {
                Mix_HaltMusic();
                musicPath_.clear();
                waiting_.reset();
            }
        } else if (int ch = channelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
        }
    }

    void setVolume(int voice, float volume) override {
        if (isMusic(voice)) {
            if (waiting_ && currentMusic(voice)) waiting_->volume = volume;
            else if (currentMusic(voice)) Mix_VolumeMusic(mixVolume(volume));
        } else if (int ch = channelOf(voice); ch >= 0) {
            Mix_Volume(ch, mixVolume(volume));
        }
    }

    void setMuted(bool muted) override {
        muted_ = muted;
        // The master volume covers the channels only, so effects run on unheard while muted; the
        // music is paused by holdMusic() instead.
        Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
        holdMusic();
    }

    void setMusicMuted(bool muted) override {
        musicMuted_ = muted;
        holdMusic();
    }

    void setPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
        holdMusic();
    }

    void filesArrived() override {
        if (!waiting_ || (arriving_ && arriving_(waiting_->path))) return;
        Waiting w = *std::exchange(waiting_, std::nullopt);
        Clip& c = clip(w.path, true);
        if (c.failed) return;
        // The voice handed out stays the music's: the generation is kept.
        musicPath_.clear();
        --musicGeneration_;
        if (c.music) playMusic(w.path, c.music, w.volume);
    }

    bool playing(int voice) const override {
        if (isMusic(voice)) return currentMusic(voice) && (waiting_ || Mix_PlayingMusic());
        int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }

  private:
    struct Clip {
        bool failed = false;
        bool probed = false;  // a looped .ogg was measured for streaming
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };

    // The sign test matters: -1, the voice of a failed play(), has all its bits set and would
    // otherwise pass as music.
    static bool isMusic(int voice) { return voice >= 0 && (voice & kMusicVoice); }

    // Three independent switches share one pause, and music runs only with all of them off. The
    // end of an advert therefore does not wake music the player has turned off.
    void holdMusic() {
        if (muted_ || musicMuted_ || paused_) Mix_PauseMusic();
        else Mix_ResumeMusic();
    }

    // The channel a voice plays on while it is still that channel's latest
    // sound; -1 once the channel went to another sound.
    int channelOf(int voice) const {
        if (voice < 0 || (voice & kMusicVoice)) return -1;
        int ch = voice & (kChannels - 1);
        return (generation_[ch] & kGenerationMask) == unsigned(voice >> kChannelBits) ? ch : -1;
    }
    // The mask drops the music bit and leaves the generation, so only the voice handed out last
    // controls the music.
    bool currentMusic(int voice) const {
        return !musicPath_.empty() &&
               (unsigned(voice) & kGenerationMask) == (musicGeneration_ & kGenerationMask);
    }

    void failed(const std::string& path, Clip& c) {
        fs::path file = assets_ / path;
        std::error_code ec;
        if (!fs::exists(file, ec))
            Log::error("sound missing: " + path + " (no file " + file.string() + ")");
        else
            Log::error("sound unreadable: " + path + " (" + Mix_GetError() + ")");
        c.failed = true;
    }

    // Decides once per path whether a looped .ogg streams. A 6 s loop keeps its open music; a 3 s
    // loop gives it up and is decoded as a chunk by play(). So is one of unknown length, for which
    // Mix_MusicDuration returns a negative number.
    Clip& clip(const std::string& path, bool loop) {
        Clip& c = clips_[path];
        if (c.failed || c.probed || !loop || !isOgg(path)) return c;
        c.probed = true;
        c.music = Mix_LoadMUS((assets_ / path).string().c_str());
        if (!c.music) {
            failed(path, c);
        } else if (Mix_MusicDuration(c.music) < kMusicSeconds) {
            Mix_FreeMusic(c.music);  // short loops mix better as effects
            c.music = nullptr;
        }
        return c;
    }

    bool loadChunk(const std::string& path, Clip& c) {
        c.chunk = Mix_LoadWAV((assets_ / path).string().c_str());
        if (!c.chunk) failed(path, c);
        return c.chunk != nullptr;
    }

    int playMusic(const std::string& path, Mix_Music* music, float volume) {
        // The same loop asked for again while it plays carries on without a
        // restart (a new scene with the same music); the new voice takes it over.
        if (musicPath_ != path || !Mix_PlayingMusic()) {
            Mix_HaltMusic();
            Mix_VolumeMusic(mixVolume(volume));
            if (Mix_PlayMusic(music, -1) != 0) {
                // The old music has been halted already, so its voice must stop counting as
                // current.
                musicPath_.clear();
                return -1;
            }
            musicPath_ = path;
            holdMusic();  // a muted or held game starts its music held
        }
        // Needed also when the same loop carries on, as the new request may ask for another
        // volume.
        Mix_VolumeMusic(mixVolume(volume));
        return kMusicVoice | static_cast<int>(++musicGeneration_ & kGenerationMask);
    }

    struct Waiting {
        std::string path;
        float volume;
    };

    fs::path assets_;
    std::function<bool(const std::string&)> arriving_;
    std::optional<Waiting> waiting_;  // the music, while its file is on its way
    std::unordered_map<std::string, Clip> clips_;
    std::array<unsigned, kChannels> generation_{};
    unsigned musicGeneration_ = 0;
    std::string musicPath_;
    bool muted_ = false, musicMuted_ = false, paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openAudio(const fs::path& assets,
                                       std::function<bool(const std::string& path)> arriving) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info("audio: no device, running silent");
        return std::make_unique<NullAudio>();
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::info("audio: no device, running silent");
        return std::make_unique<NullAudio>();
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudio>(assets, std::move(arriving));
}

AssetDecoder::AssetDecoder(fs::path assets) : assets_(std::move(assets)) {
    // Must come before SDL_InitSubSystem, which picks the driver from this variable; the 1
    // overrides a value already set.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The chain stops at the first failure, so mixer_ is true only with an open device, and only
    // then does the destructor close it.
    mixer_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_Init(MIX_INIT_OGG) != 0 &&
             Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

AssetDecoder::~AssetDecoder() {
    if (mixer_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Whatever is neither .ogg nor .wav goes to the picture check, and only its first problem is
// passed on. Sounds are decoded whole and freed at once, also those that play() would stream.
std::string AssetDecoder::problem(const std::string& path) const {
    if (!isOgg(path) && !hasExtension(path, ".wav")) {
        auto problems = checkPictures(assets_, {path});
        return problems.empty() ? "" : problems[0];
    }
    if (!mixer_) return "sound not checked: " + path + " (no audio decoder: " + Mix_GetError() + ")";
    Mix_Chunk* chunk = Mix_LoadWAV((assets_ / path).string().c_str());
    if (!chunk) return "sound unreadable: " + path + " (" + Mix_GetError() + ")";
    Mix_FreeChunk(chunk);
    return "";
}

}  // namespace spk
