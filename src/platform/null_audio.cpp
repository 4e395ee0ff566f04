#include "platform/backend.h"

#include <limits>

namespace spk {

// Without a sound card every sound lasts a second, so "is it playing" still
// has a useful answer in tests.
int NullAudio::play(const Sound&, float, bool loop) {
    int voice = next_;
    next_ = next_ == std::numeric_limits<int>::max() ? 0 : next_ + 1;
    voices_[voice] = {1.0f, loop};
    return voice;
}

void NullAudio::stop(int voice) { voices_.erase(voice); }

bool NullAudio::playing(int voice) const { return voices_.count(voice) != 0; }

void NullAudio::advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.loop && (v.left -= seconds) <= 0) it = voices_.erase(it);
        else ++it;
    }
}

}  // namespace spk
