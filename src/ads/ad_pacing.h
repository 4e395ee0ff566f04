// When a full-screen advert may open: the rules and their numbers, in one
// place. Measured on game time, which stands still under the pause, the
// frozen first-launch note and the advert itself, so only play counts. A
// placement that comes too soon is skipped, never kept for later.
#pragma once

namespace spk {

struct AdPacing {
    static constexpr double kBetweenAdverts = 120;  // game seconds from one full-screen advert opening to the next
    static constexpr double kAfterCelebration = 5;  // game seconds from a celebration's start
    static constexpr double kNever = -1e9;          // a moment long before any

    double lastAdvert = kNever;  // game time the latest full-screen advert opened

    // Why an interstitial may not open at `now`, given when the latest
    // celebration started; nullptr when it may. Home and the loading screen
    // behind it are seconds apart, so one press of Home brings one advert at most.
    const char* holdsBack(double now, double celebrationStart) const {
        if (now - lastAdvert < kBetweenAdverts) return "too soon after the last advert";
        if (now - celebrationStart < kAfterCelebration) return "a celebration is on";
        return nullptr;
    }
};

}  // namespace spk
