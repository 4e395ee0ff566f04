// What a backend gives the engine: a screen to draw on, input, sound.
// The headless backend and the SDL window are the only implementations that
// know how frames reach a screen.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/components.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace spk {

// The pointer as one finger or the mouse, in screen pixels of the game's
// output (origin top left).
struct PointerState {
    Vec2 screen;
    bool held = false;
    bool wentDown = false;  // this frame
    bool wentUp = false;    // this frame
};

// One stroke of a finger: down at at(0), along at(t) (world points) for
// `seconds` of game time, up where it ends. A tap lasts no time.
struct FingerStroke {
    float seconds = 0;
    std::function<Vec2(float t)> at;
};

struct FrameInput {
    PointerState pointer;
    bool back = false;  // the device back key (Escape) is down this frame
    char typed = 0;     // a digit key ('0' to '9') pressed this frame, else 0
    bool quit = false;  // the window was closed
    bool picturesWaiting = false;  // the last frame left out pictures still rasterising
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a sound and returns its voice, or -1 when it cannot play (silent machine).
    virtual int play(const Sound& sound, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool playing(int voice) const = 0;
    // Silences every sound and pauses the music (the player's sound switch).
    virtual void setMuted(bool) {}
    // Pauses the music alone (the player's music switch).
    virtual void setMusicMuted(bool) {}
    // Holds every sound and the music where they are (a full-screen advert);
    // called every frame, so it acts on a change only.
    virtual void setPaused(bool) {}
    // Files that were on their way have arrived: a loop started meanwhile is
    // heard from now on.
    virtual void filesArrived() {}
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(const DrawList& list) = 0;
    // Whether the last frame drew every picture (none still on its way).
    virtual bool complete() const { return true; }
    // Whether draw(list) would draw every picture; draws nothing, but starts
    // and takes up the rasters of those still missing.
    virtual bool ready(const DrawList&) { return true; }
    // Writes the last drawn frame as a PNG; false with `error` set on failure.
    virtual bool savePng(const std::string& path, std::string& error) = 0;
};

// A silent audio device: every sound "plays" for one second, loops forever;
// it forgets a sound once it ends.
class NullAudio final : public AudioDevice {
public:
    int play(const Sound& sound, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int, float) override {}
    bool playing(int voice) const override;
    void advance(float seconds);

private:
    struct Voice {
        float left;
        bool loop;
    };
    std::unordered_map<int, Voice> voices_;  // only those still playing
    int next_ = 0;
};

}  // namespace spk
