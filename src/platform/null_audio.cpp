#include "platform/backend.h"

namespace spk {

// Without a sound card every sound lasts a second, so "is it playing" still
// has a useful answer in tests.
int NullAudio::play(const Sound&, float, bool loop) {
    voices_.push_back({1.0f, loop});
    return static_cast<int>(voices_.size()) - 1;
}

void NullAudio::stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice] = {0, false};
}

bool NullAudio::playing(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    return voices_[voice].loop || voices_[voice].left > 0;
}

void NullAudio::advance(float seconds) {
    for (auto& v : voices_) v.left -= seconds;
}

}  // namespace spk
