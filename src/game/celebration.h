// A room's end as a party: confetti over the whole screen, the sponge
// dancing, a fanfare and a spoken cheer, drawn above the room but under its
// buttons and dialogs for a few seconds of game time. It takes no press, so
// play goes on under it; under the pause it waits, hidden, and carries on
// after; the end of the cleaning's party gives way to the repair.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/lookups.h"

namespace spk {

class Celebration : public GameScript {
public:
    enum class Moment { Cleaned, Repaired };

    static constexpr float kLength = 2.8f;  // seconds of game time, start to end
    static constexpr int kConfettiKinds = 6;  // "Confetti1" ... "Confetti6", one shape each

    // Game time the latest celebration started, for the adverts to keep away.
    static inline double lastStart = -1e9;

    std::vector<Picture> danceFrames;  // the dancer's pictures, shown in turn
    float voiceDelay = 1;              // seconds of game time from the fanfare to the spoken cheer

    // Starts the celebration of the running scene's "Celebration" object, as
    // looked up by `via` (which lists "Celebration" in its looksUp()).
    static void celebrate(const GameScript& via, Moment moment);

    using GameScript::play;
    void play(Moment moment);
    bool playing() const { return moment_.has_value(); }
    // The room's end has been celebrated in this scene: its repair is done.
    bool roomDone() const { return roomDone_; }

    void awake() override;
    void update() override;
    Lookups looksUp() const override;

private:
    void throwConfetti();
    void dance();
    void giveWay();
    void finish();

    std::optional<Moment> moment_;
    float elapsed_ = 0;  // seconds of game time since play()
    bool voiced_ = false, secondWave_ = false;
    bool roomDone_ = false;
    Vec3 dancerHome_;    // where the scene puts the dancer, canvas units
    std::array<int, kConfettiKinds> confettiCounts_{};  // each shape's count for a screen of the canvas's reference width
};

}  // namespace spk
