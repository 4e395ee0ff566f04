// The advertising SDK the game talks to. A mobile build puts a real network's
// SDK behind this interface; here it is the local test ad network.
// Every notification is delivered on the frame thread, during a frame.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_list.h"

namespace spk {

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
    bool childDirected = false;  // the request is tagged as for a child: no profiling, fitting content
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// What an advert reports; an unset handler is skipped. Replacing the set
// detaches the old handlers.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    std::function<void(const std::string& message)> failedToShow;  // full-screen adverts
    std::function<void()> earnedReward;                            // rewarded only
};

class AdSdk {
public:
    using AdId = int;
    virtual ~AdSdk() = default;

    virtual void initialize(std::function<void()> done) = 0;
    // The mediation adapter's consent to personalised adverts.
    virtual void setConsent(bool personalised) = 0;
    // On iOS the app pauses while a full-screen advert shows.
    virtual void setPauseOnFullScreen(bool) {}

    // A banner is created at the top of the screen at the full screen width.
    virtual AdId create(AdFormat format, const std::string& unit) = 0;
    virtual void setEvents(AdId ad, AdEvents events) = 0;
    virtual void load(AdId ad, const AdRequest& request) = 0;
    virtual bool isLoaded(AdId ad) const = 0;
    virtual void show(AdId ad) = 0;
    virtual void hide(AdId ad) = 0;  // banners
    virtual void destroy(AdId ad) = 0;

    // Called by the engine at the start of every frame with real time and the
    // pointer; a full-screen advert takes the pointer from the game.
    virtual void frame(float realDt, const PointerState& pointer) = 0;
    virtual bool fullScreenShowing() const = 0;
    // The back key while a full-screen advert shows: closes it once its close
    // button shows, else nothing.
    virtual void back() {}
    virtual void draw(DrawList& list) const = 0;
};

}  // namespace spk
