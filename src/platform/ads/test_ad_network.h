// The local test ad network: answers loads after a short delay or fails them
// per its mode, draws its own adverts (a banner strip, a full-screen card
// with a close button, a rewarded video with a countdown; each closes by
// itself after a few seconds), and writes every
// request with its keywords and extras to the log.
#pragma once

#include <map>
#include <string>

#include "platform/ads/ad_sdk.h"

namespace spk {

class TestAdNetwork final : public AdSdk {
public:
    enum class Mode { Fill, NoFill, Slow, FailShow };
    static constexpr float kFillSeconds = 0.5f, kSlowSeconds = 30, kFailSeconds = 0.2f;
    static constexpr float kRewardSeconds = 5;  // the rewarded video's countdown
    // A full-screen advert closes by itself after this many seconds of real
    // time, so a child who does not find its X is not left on it.
    static constexpr float kCloseSeconds = 5;
    static_assert(kRewardSeconds <= kCloseSeconds, "the video ends with its reward");

    Mode mode = Mode::Fill;
    bool reachable = true;  // what the device's network answers

    void initialize(std::function<void()> done) override;
    void setConsent(bool personalised) override { consent_ = personalised; }
    bool consent() const { return consent_; }

    AdId create(AdFormat format, const std::string& unit) override;
    void setEvents(AdId ad, AdEvents events) override;
    void load(AdId ad, const AdRequest& request) override;
    bool isLoaded(AdId ad) const override;
    void show(AdId ad) override;
    void hide(AdId ad) override;
    void destroy(AdId ad) override;

    void frame(float realDt, const PointerState& pointer) override;
    bool fullScreenShowing() const override { return showing_ != 0; }
    void back() override { closeShowing(); }  // its close button shows from the start
    void draw(DrawList& list) const override;

    // For scenarios: close the full-screen advert now (false if none); let the
    // rewarded video run to its reward and close it.
    bool closeShowing();
    bool rewardShowing();
    bool bannerVisible() const;

private:
    struct Ad {
        AdFormat format;
        std::string unit;
        AdEvents events;
        float loadLeft = -1;  // seconds until the load answers; < 0: not loading
        bool loadFails = false;
        bool loaded = false;
        bool visible = false;    // banner: shown once loaded
        float watched = 0;       // full-screen: seconds on screen
        bool rewarded = false;
    };
    Rect closeButton(Vec2 screen) const;
    void close(Ad& ad);
    template <class F, class... A>
    static void fire(const F& handler, A&&... args) {
        if (handler) handler(std::forward<A>(args)...);
    }

    std::map<AdId, Ad> ads_;
    AdId next_ = 1;
    AdId showing_ = 0;
    bool consent_ = false;
    float initLeft_ = -1;
    std::function<void()> initDone_;
    Vec2 screen_{1620, 1080};
};

}  // namespace spk
