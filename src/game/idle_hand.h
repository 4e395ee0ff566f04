// The idle hand: when a child has had no success for a while, a hand shows
// the next step — it carries a thing to where it goes, taps what wants a
// tap, or turns what wants turning — and a short voice says what to do. The
// next touch hides it; it comes back after another quiet spell. What "next"
// is comes from the scripts themselves: each that can say what is left
// with it is a StepSource.
#pragma once

#include <optional>

#include "game/lookups.h"

namespace spk {

enum class Prompt { Bin, Wipe, Place, Tap, Fix, Drag, Hold };

struct NextStep {
    enum class Motion { Carry, Tap, Turn, Hold };
    Motion motion;
    Vec2 from;  // world: where the finger goes down
    Vec2 to;    // world: where it is carried (the same point for a tap or a turn)
    Prompt prompt;

    static NextStep carry(Vec2 from, Vec2 to, Prompt p) { return {Motion::Carry, from, to, p}; }
    static NextStep tap(Vec2 at, Prompt p = Prompt::Tap) { return {Motion::Tap, at, at, p}; }
    static NextStep turn(Vec2 at) { return {Motion::Turn, at, at, Prompt::Fix}; }
    // A press kept down (a button that works while it is held).
    static NextStep hold(Vec2 at) { return {Motion::Hold, at, at, Prompt::Hold}; }
};

// A script that can tell a step a child could take now with its object.
class StepSource {
public:
    virtual ~StepSource() = default;
    virtual std::optional<NextStep> nextStep() const = 0;
};

// The scene object "IdleHand": a pointing hand (its sprite's pivot at the
// fingertip), a sound source for the spoken prompts, and its child
// "HandRing", a ring where the finger touches.
class IdleHand : public GameScript {
public:
    float quietSeconds = 6;  // game seconds without a success before the hand shows
    Sound binPrompt, wipePrompt, placePrompt, tapPrompt, fixPrompt, dragPrompt, holdPrompt;  // the spoken prompts

    void start() override;
    void update() override;
    Lookups looksUp() const override { return {{"HandRing", {Kind::Sprite}}}; }

    // A success in the scene (a count, a placed part, a finished step):
    // the quiet spell starts again.
    static void success(const GameScript& via);
    bool showing() const { return step_.has_value(); }
    const std::optional<NextStep>& step() const { return step_; }
    // What a finger copying the hand does, from the start of its motion:
    // the stroke the hand of the running scene shows, if it shows.
    static std::optional<FingerStroke> shownIn(const Engine& e);

private:
    // The fingertip's motion for a step, as the hand draws it.
    struct Gesture {
        NextStep::Motion motion = NextStep::Motion::Tap;
        Vec2 from, to;  // world: where the fingertip rests on the step's two ends (a turn: its middle)
        float cycle() const;     // game seconds before the motion starts again
        float touching() const;  // game seconds of it the finger is down, from the start
        Vec2 at(float t) const;  // world: the fingertip while it is down, t seconds in
    };

    std::optional<NextStep> findStep() const;
    void follow(const NextStep& step);
    Vec2 touchOn(Vec2 target, Vec2 carry) const;
    Vec2 lowerRight(Vec2 at) const;  // screen pixels
    void show(const NextStep& step);
    void hide();
    void place(float t);  // the hand at time t of its motion
    const Sound& voice(Prompt p) const;

    float quiet_ = 0;  // game seconds since the last success or touch
    float phase_ = 0;  // game seconds into the hand's motion
    std::optional<NextStep> step_;
    Gesture gesture_;
};

}  // namespace spk
