/*
 * Plays the part of an ad network in memory, with timers instead of real requests. load() starts a
 * countdown on an advert, frame() runs it down and reports the outcome through the advert's
 * handlers, and show() then puts a loaded full-screen advert up. showing_ holds that advert's id,
 * with 0 for none, and is shared by show(), frame(), draw() and the closing methods. Banners skip
 * showing_ and appear whenever they are both loaded and visible.
 */
#include "platform/ads/test_ad_network.h"

#include <cmath>

#include "platform/log.h"

namespace spk {
namespace {

const char* name(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "";
}

DrawItem fill(Vec2 center, Vec2 size, Color c) {
    DrawItem d;
    d.type = DrawItem::Type::Fill;
    d.center = center;
    d.size = size;
    d.color = c;
    return d;
}

DrawItem text(Vec2 center, Vec2 size, const std::string& s, float px, Color c) {
    DrawItem d;
    d.type = DrawItem::Type::Text;
    d.center = center;
    d.size = size;
    d.text = s;
    d.fontSize = px;
    d.color = c;
    return d;
}

}  // namespace

// The callback waits for frame() to use up the 0.1 s: with steps of 0.04 s it runs in the third
// frame.
void TestAdNetwork::initialize(std::function<void()> done) {
    initDone_ = std::move(done);
    initLeft_ = 0.1f;
}

TestAdNetwork::AdId TestAdNetwork::create(AdFormat format, const std::string& unit) {
    // A banner starts out visible, so loading it is enough to put it on screen; the other formats
    // need show().
    ads_[next_] = Ad{.format = format, .unit = unit, .visible = format == AdFormat::Banner};
    return next_++;
}

void TestAdNetwork::setEvents(AdId ad, AdEvents events) {
    if (auto it = ads_.find(ad); it != ads_.end()) it->second.events = std::move(events);
}

void TestAdNetwork::load(AdId id, const AdRequest& request) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    std::string line = std::string("ad request ") + name(ad.format) + " " + ad.unit + " keywords=";
    for (size_t i = 0; i < request.keywords.size(); ++i) line += (i ? "," : "") + request.keywords[i];
    for (auto& [k, v] : request.extras) line += " " + k + "=" + v;
    if (request.childDirected) line += " child=1";
    Log::info(line);
    ad.loaded = false;
    // The outcome is settled at the request, so a later change of mode does not alter it. Loading
    // again before the answer restarts the countdown.
    ad.loadFails = !reachable || mode == Mode::NoFill;
    ad.loadLeft = ad.loadFails ? kFailSeconds : mode == Mode::Slow ? kSlowSeconds : kFillSeconds;
}

bool TestAdNetwork::isLoaded(AdId id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.loaded;
}

void TestAdNetwork::show(AdId id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    if (ad.format == AdFormat::Banner) {
        ad.visible = true;
        return;
    }
    if (!ad.loaded) return;
    if (showing_) return;  // one full-screen advert at a time
    if (mode == Mode::FailShow) {
        // A failed show uses up the load just as a successful one does: another load() must be
        // answered before the next attempt.
        ad.loaded = false;
        fire(ad.events.failedToShow, std::string("the test network fails every show"));
        return;
    }
    showing_ = id;
    ad.loaded = false;
    ad.watched = 0;
    ad.rewarded = false;
    fire(ad.events.opened);
}

void TestAdNetwork::hide(AdId id) {
    if (auto it = ads_.find(id); it != ads_.end()) it->second.visible = false;
}

void TestAdNetwork::destroy(AdId id) {
    // Without this, the erased id would stay in showing_ and show() would refuse every later
    // full-screen advert. No closed event is sent.
    if (showing_ == id) showing_ = 0;
    ads_.erase(id);
}

// Top right corner, with a gap of 0.6 r to both edges. On 1620x1080, r is 75.6 and the centre is
// about (1499, 121).
Rect TestAdNetwork::closeButton(Vec2 s) const {
    float r = s.y * 0.07f;  // large enough for a small finger
    Vec2 c{s.x - r * 1.6f, r * 1.6f};
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

void TestAdNetwork::close(Ad& ad) {
    // Cleared before the event, so that a closed handler can show the next advert straight away.
    showing_ = 0;
    fire(ad.events.closed);
}

// Closes without granting a reward; false when nothing is showing.
bool TestAdNetwork::closeShowing() {
    auto it = ads_.find(showing_);
    if (it == ads_.end()) return false;
    close(it->second);
    return true;
}

bool TestAdNetwork::bannerVisible() const {
    for (auto& [id, ad] : ads_)
        if (ad.format == AdFormat::Banner && ad.loaded && ad.visible) return true;
    return false;
}

// Skips the waiting time: the reward comes first, unless already earned in this show, and then the
// close.
bool TestAdNetwork::rewardShowing() {
    auto it = ads_.find(showing_);
    if (it == ads_.end() || it->second.format != AdFormat::Rewarded) return false;
    Ad& ad = it->second;
    if (!ad.rewarded) {
        ad.rewarded = true;
        fire(ad.events.earnedReward);
    }
    close(ad);
    return true;
}

void TestAdNetwork::frame(float dt, const PointerState& pointer) {
    if (initLeft_ >= 0 && (initLeft_ -= dt) < 0) {
        // Moved out before the call, so that a callback which initializes again keeps its new one.
        auto done = std::move(initDone_);
        initDone_ = {};
        if (done) done();
    }
    // Answers to loads; a handler may create, load or destroy adverts.
    std::vector<AdId> due;
    // Ids are collected first and looked up again below, since a handler may erase an advert that
    // is still waiting its turn.
    for (auto& [id, ad] : ads_)
        if (ad.loadLeft >= 0 && (ad.loadLeft -= dt) < 0) due.push_back(id);
    for (AdId id : due) {
        auto it = ads_.find(id);
        if (it == ads_.end()) continue;
        Ad& ad = it->second;
        // Below zero means no load is pending. Set before the handlers run, so a retry started
        // inside one keeps its countdown.
        ad.loadLeft = -1;
        if (ad.loadFails) {
            fire(ad.events.failedToLoad, std::string(reachable ? "no fill" : "network unreachable"));
        } else {
            ad.loaded = true;  // a loaded banner shows by itself unless it was hidden
            fire(ad.events.loaded);
        }
    }
    auto it = ads_.find(showing_);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    ad.watched += dt;
    if (ad.format == AdFormat::Rewarded && !ad.rewarded && ad.watched >= kRewardSeconds) {
        ad.rewarded = true;
        fire(ad.events.earnedReward);
    }
    // The close button is there from the start: leaving is always allowed.
    if (ad.watched >= kCloseSeconds || (pointer.wentDown && closeButton(screen_).contains(pointer.screen))) close(ad);
}

void TestAdNetwork::draw(DrawList& list) const {
    // Remembers the size for frame(), which tests presses against the close button as last drawn.
    const_cast<TestAdNetwork*>(this)->screen_ = list.screen;
    Vec2 s = list.screen;
    for (auto& [id, ad] : ads_)
        if (ad.format == AdFormat::Banner && ad.visible && ad.loaded) {
            float h = s.y * 0.09f;
            list.items.push_back(fill({s.x / 2, h / 2}, {s.x, h}, {0.98f, 0.95f, 0.8f, 1}));
            list.items.push_back(text({s.x / 2, h / 2}, {s.x, h}, "Test ad", h * 0.5f, {0.3f, 0.25f, 0.35f, 1}));
        }
    auto it = ads_.find(showing_);
    if (it == ads_.end()) return;
    const Ad& ad = it->second;
    list.items.push_back(fill(s * 0.5f, s, {0.16f, 0.12f, 0.22f, 0.92f}));
    list.items.push_back(fill(s * 0.5f, s * 0.7f, {1, 0.97f, 0.9f, 1}));
    list.items.push_back(text({s.x / 2, s.y * 0.42f}, {s.x * 0.6f, s.y * 0.15f}, "Test ad", s.y * 0.1f,
                              {0.3f, 0.25f, 0.35f, 1}));
    // Rounded up, so 2.3 s left reads "Reward in 3".
    std::string sub = ad.format == AdFormat::Interstitial ? ad.unit
                      : ad.rewarded ? "Reward earned!"
                                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(kRewardSeconds - ad.watched)));
    list.items.push_back(text({s.x / 2, s.y * 0.58f}, {s.x * 0.6f, s.y * 0.1f}, sub, s.y * 0.05f, {0.4f, 0.35f, 0.45f, 1}));
    Rect c = closeButton(s);
    list.items.push_back(fill(c.center(), c.size(), {0.95f, 0.42f, 0.42f, 1}));
    list.items.push_back(text(c.center(), c.size(), "X", c.size().y * 0.6f, {1, 1, 1, 1}));
}

}  // namespace spk
