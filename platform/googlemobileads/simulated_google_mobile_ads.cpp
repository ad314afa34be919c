/*
 * Simulates an ad network whose full-screen ads and banners share one Core holding the settings,
 * the device probes, the ad screen and the flag for a running full-screen ad. A load draws its
 * outcome at once and answers after a latency; showing a full-screen ad then schedules its whole
 * run of events on the runtime. Timers keep the Core alive but hold ads and banners weakly, so one
 * that its owner has dropped raises no more events. Events reach the game through Core::deliver,
 * which picks the thread.
 */
#include "platform/googlemobileads/simulated_google_mobile_ads.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>

#include "services/clock/utc_clock.h"

namespace snipwell {

using namespace gma;
using Params = ServiceRuntime::Params;

namespace {

// Counted from the end of the load. Past it CanShowAd turns false and Show fails as not ready; the
// other kinds do not expire.
constexpr auto kAppOpenLifetime = std::chrono::hours(4);

// A name that matches nothing falls back to Estimated, so a misspelt setting still yields a paid
// value.
PrecisionType precisionFromName(const std::string& name) {
    for (PrecisionType p :
         {PrecisionType::Unknown, PrecisionType::Estimated, PrecisionType::PublisherProvided, PrecisionType::Precise})
        if (precisionTypeName(p) == name) return p;
    return PrecisionType::Estimated;
}

// Sample units skip the per-unit settings in loadOutcome, so they fill whenever the device is
// online.
bool isSampleUnit(const std::string& id) {
    for (std::string_view s : {sample_units::kBanner, sample_units::kInterstitial, sample_units::kRewarded,
                               sample_units::kRewardedInterstitial, sample_units::kAppOpen})
        if (id == s) return true;
    return false;
}

Params errorParams(const AdError& e) {
    return {{"code", e.code}, {"message", e.message}};
}

}  // namespace

// Owned jointly by the service object, its ads and banners, and the pending timers, so those can
// still use it after the service object is gone. Since there is one per service, showing and
// nextResponse apply across ad kinds.
struct SimulatedGoogleMobileAds::Core {
    std::shared_ptr<ServiceRuntime> runtime;
    AdNetworkSandbox settings;
    std::function<bool()> foreground;
    std::function<bool()> online;
    // Read at each delivery, so a change also affects events that were scheduled earlier.
    bool raiseOnMainThread = false;
    bool initialized = false;
    bool initializing = false;
    // Set from a successful Show until the close; another full-screen ad is refused in between.
    bool showing = false;
    bool childDirected = false;
    // Ads and banners draw from the same counter, so a response id is not repeated within one
    // Core.
    uint64_t nextResponse = 1;
    // May be null, so uses are guarded; the events run the same without a screen.
    std::shared_ptr<AdScreen> screen;

    static constexpr const char* kService = "admob";

    void record(const std::string& call, Params p, const std::string& outcome) {
        runtime->record(kService, call, std::move(p), outcome);
    }
    // The runtime's last argument asks for delivery off the main thread, hence the negation.
    void deliver(const std::string& callback, Params p, std::function<void()> invoke) {
        runtime->deliver(kService, callback, std::move(p), std::move(invoke), !raiseOnMainThread);
    }
    // A probe that was not supplied counts as online, and likewise as foreground below.
    bool isOnline() const { return !online || online(); }
    bool isForeground() const { return !foreground || foreground(); }

    /// What a load of `adUnitId` will answer, drawn now: none for a fill.
    std::optional<AdError> loadOutcome(const std::string& adUnitId) {
        // The order decides which error is reported: a malformed id fails even offline, and a
        // sample unit fails offline but otherwise ignores forced errors and fill rate.
        if (adUnitId.empty() || !isWellFormedUnitId(adUnitId))
            return AdError{static_cast<int>(AdErrorCode::InvalidRequest), "Invalid ad unit ID: '" + adUnitId + "'."};
        if (!isOnline())
            return AdError{static_cast<int>(AdErrorCode::NetworkError),
                           "The ad request was unsuccessful due to network connectivity."};
        if (isSampleUnit(adUnitId)) return std::nullopt;
        const AdUnitBehaviour& unit = settings.unit(adUnitId);
        if (unit.forcedError) return AdError{*unit.forcedError, messageFor(*unit.forcedError)};
        if (!runtime->chance(unit.fillRate)) return AdError{static_cast<int>(AdErrorCode::NoFill), "No fill."};
        return std::nullopt;
    }
    // Codes without a text of their own are still accepted, for example 9 gives "Error 9.", so a
    // forced error may be a number not listed here.
    static std::string messageFor(int code) {
        switch (code) {
            case 0:
                return "Internal error.";
            case 1:
                return "Invalid request.";
            case 2:
                return "The ad request was unsuccessful due to network connectivity.";
            case 3:
                return "No fill.";
            default:
                return "Error " + std::to_string(code) + ".";
        }
    }
    double latency(const std::string& adUnitId) const { return settings.unit(adUnitId).latencySeconds; }
    AdValue paidValue() const {
        return {settings.paidMicros, settings.currencyCode, precisionFromName(settings.precision)};
    }
    Params valueParams(const AdValue& v) const {
        return {{"valueMicros", v.Value},
                {"currencyCode", v.CurrencyCode},
                {"precision", std::string(precisionTypeName(v.Precision))}};
    }
    // Written as JSON text; id 7 gives a ResponseId of "sim-7".
    std::string responseInfo(uint64_t id) const {
        return "{ \"ResponseId\": \"sim-" + std::to_string(id) +
               "\", \"Mediation Adapter Class Name\": \"com.google.ads.mediation.admob.AdMobAdapter\" }";
    }
};

namespace {

using Core = SimulatedGoogleMobileAds::Core;

// The order matters: show() uses the numeric value as an index into its titles array, so a new
// kind needs a title at the same position.
enum class Kind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Interstitial:
            return "InterstitialAd";
        case Kind::Rewarded:
            return "RewardedAd";
        case Kind::RewardedInterstitial:
            return "RewardedInterstitialAd";
        case Kind::AppOpen:
            return "AppOpenAd";
    }
    return "Ad";
}

// Common behaviour of the full-screen ads; Base supplies the public interface and the events. A
// show moves the state from Loaded to Showing and, at the close, to Used, so an ad is shown once.
// Instances must be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer and the
// events are silently lost.
template <class Base>
class SimAd : public Base, public std::enable_shared_from_this<SimAd<Base>> {
public:
    // Runs when a load is answered, not when it is requested, so loadTime_ leaves out the latency.
    SimAd(std::shared_ptr<Core> core, Kind kind, std::string unit)
        : core_(std::move(core)),
          kind_(kind),
          unit_(std::move(unit)),
          loadTime_(core_->runtime->clock().now()),
          response_(core_->nextResponse++) {}

    bool CanShowAd() const override { return state_ == State::Loaded && !expired(); }
    void Destroy() override {
        // A repeated Destroy does nothing and is not recorded again.
        if (state_ == State::Destroyed) return;
        state_ = State::Destroyed;
        core_->record(std::string(kindName(kind_)) + ".Destroy", {{"adUnitId", unit_}}, "destroyed");
    }
    std::string GetResponseInfo() const override { return core_->responseInfo(response_); }
    const std::string& adUnitId() const override { return unit_; }

protected:
    void showAd(std::function<void(const Reward&)> onReward) { show(std::move(onReward)); }

private:
    enum class State { Loaded, Showing, Used, Destroyed };

    bool expired() const {
        return kind_ == Kind::AppOpen && core_->runtime->clock().now() - loadTime_ >= kAppOpenLifetime;
    }
    std::string name(const char* what) const { return std::string(kindName(kind_)) + "." + what; }

    // Reports the refusal later, through a timer, and leaves state_ alone, so an ad refused
    // because the app was in the background can be tried again. The delivery uses copies of the
    // names; the ad itself is needed just to raise the event.
    void fail(int code, std::string message) {
        AdError e{code, std::move(message)};
        core_->record(name("Show"), {{"adUnitId", unit_}}, "failed: " + std::to_string(code) + " " + e.message);
        auto weak = this->weak_from_this();
        core_->runtime->after(0.05, [core = core_, weak, e, unit = unit_, n = name("OnAdFullScreenContentFailed")] {
            core->deliver(n, {{"adUnitId", unit}, {"error", errorParams(e)}}, [weak, e] {
                if (auto ad = weak.lock()) ad->OnAdFullScreenContentFailed.raise(e);
            });
        });
    }

    void show(std::function<void(const Reward&)> onReward) {
        using FS = FullScreenErrorCode;
        // The first failing check names the error: the ad's own state comes first, then the
        // conditions shared with other ads, and the sandbox's forced error last.
        if (state_ == State::Used) return fail(static_cast<int>(FS::AdReused), "The ad has already been shown.");
        if (state_ == State::Destroyed || state_ == State::Showing)
            return fail(static_cast<int>(FS::NotReady), "The ad is not ready.");
        if (expired()) return fail(static_cast<int>(FS::NotReady), "The ad has expired.");
        if (core_->showing)
            return fail(static_cast<int>(FS::InternalError), "Another full-screen ad is already showing.");
        if (!core_->isForeground())
            return fail(static_cast<int>(FS::AppNotForeground), "The app must be in the foreground to show an ad.");
        if (auto e = core_->settings.unit(unit_).forcedShowError) return fail(*e, "The ad failed to show.");

        // Both marks are set before anything is scheduled, so a second Show, on this ad or
        // another, is refused from here on.
        state_ = State::Showing;
        core_->showing = true;
        core_->record(name("Show"), {{"adUnitId", unit_}}, "showing");
        // The floor of half a second keeps the events in order. With showSeconds 0, up is 0.5:
        // opened at 0.1, impression at 0.2, a click at 0.25, paid at 0.3, the reward at 0.4 and
        // the close at 0.5.
        const double up = std::max(0.5, core_->settings.showSeconds);
        const bool rewarded = kind_ == Kind::Rewarded || kind_ == Kind::RewardedInterstitial;
        const bool earns = rewarded && core_->settings.userEarnsReward;
        // The click and the paid value are settled now, so editing the settings while the ad is up
        // does not change this showing.
        const bool clicks = core_->runtime->chance(core_->settings.clickRate);
        const AdValue value = core_->paidValue();
        auto weak = this->weak_from_this();
        // Schedules one event. `this` is used just while show() runs; the timer itself keeps the
        // Core and a weak pointer, so it may outlive the ad.
        auto raiseLater = [this, weak](double at, const char* what, Params p, std::function<void(SimAd&)> raise) {
            core_->runtime->after(at, [core = core_, weak, n = name(what), p = std::move(p), raise] {
                core->deliver(n, p, [weak, raise] {
                    if (auto ad = weak.lock()) raise(*ad);
                });
            });
        };
        const Params unit{{"adUnitId", unit_}};
        raiseLater(0.1, "OnAdFullScreenContentOpened", unit, [](SimAd& a) { a.OnAdFullScreenContentOpened.raise(); });
        raiseLater(0.2, "OnAdImpressionRecorded", unit, [](SimAd& a) { a.OnAdImpressionRecorded.raise(); });
        Params paid = unit;
        paid["adValue"] = core_->valueParams(value);
        raiseLater(0.3, "OnAdPaid", paid, [value](SimAd& a) { a.OnAdPaid.raise(value); });
        if (clicks) raiseLater(up / 2, "OnAdClicked", unit, [](SimAd& a) { a.OnAdClicked.raise(); });
        // Needs a rewarded kind, a sandbox user who earns the reward and a callback to hand it to;
        // otherwise no reward event is scheduled.
        if (earns && onReward) {
            const Reward reward{"coins", 1};
            Params r = unit;
            r["reward"] = {{"type", reward.Type}, {"amount", reward.Amount}};
            // The screen is the device's and is written here, on the main thread; only the
            // network's callback goes where the sandbox delivers it.
            core_->runtime->after(up - 0.1, [core = core_, weak, n = name("OnUserEarnedReward"), r, onReward, reward] {
                if (core->screen && !weak.expired()) core->screen->rewardEarned();
                core->deliver(n, r, [weak, onReward, reward] {
                    if (weak.lock()) onReward(reward);
                });
            });
        }
        // The close: the ad is spent and the screen is free again before the event is raised.
        auto closed = [core = core_, weak, n = name("OnAdFullScreenContentClosed"), unit] {
            auto ad = weak.lock();
            // Cleared before the check on the ad: if its owner drops the ad while it is up, the
            // flag must still be released or later shows would be refused for good.
            core->showing = false;
            if (!ad) return;
            ad->state_ = State::Used;
            core->deliver(n, unit, [weak] {
                if (auto a = weak.lock()) a->OnAdFullScreenContentClosed.raise();
            });
        };
        // Decides who ends the ad. If a person closes it, the screen is given `closed` to call; if
        // not, the screen gets an empty function and the timer below does it.
        const bool personCloses = core_->screen && core_->screen->personCloses();
        if (core_->screen) {
            static constexpr const char* titles[] = {"Interstitial", "Rewarded", "Rewarded interstitial", "App open"};
            const double now = core_->runtime->now();
            // The last two values are the start and the planned end on the runtime's clock, for
            // example 20 and 25 for an ad that is up for 5 seconds.
            core_->screen->present({"AdMob", titles[static_cast<int>(kind_)], unit_, "", rewarded, now, now + up},
                                   personCloses ? closed : std::function<void()>());
        }
        if (!personCloses)
            core_->runtime->after(up, [core = core_, closed] {
                // The screen is looked up again when the timer fires, as setAdScreen may have
                // changed or removed it since the show.
                if (core->screen) core->screen->dismiss();
                closed();
            });
    }

    std::shared_ptr<Core> core_;
    Kind kind_;
    std::string unit_;
    UtcTime loadTime_;
    uint64_t response_;
    State state_ = State::Loaded;
};

// Passes an empty reward callback, since this kind cannot earn a reward.
class SimInterstitial final : public SimAd<InterstitialAd> {
public:
    using SimAd::SimAd;
    void Show() override { showAd({}); }
};
class SimAppOpen final : public SimAd<AppOpenAd> {
public:
    using SimAd::SimAd;
    void Show() override { showAd({}); }
};
class SimRewarded final : public SimAd<RewardedAd> {
public:
    using SimAd::SimAd;
    void Show(std::function<void(const Reward&)> onReward) override { showAd(std::move(onReward)); }
};
class SimRewardedInterstitial final : public SimAd<RewardedInterstitialAd> {
public:
    using SimAd::SimAd;
    void Show(std::function<void(const Reward&)> onReward) override { showAd(std::move(onReward)); }
};

// Maps a public ad interface to the class that implements it, so loadFullScreen can serve the
// different kinds. The general template has no body, so loading an interface without a mapping
// fails to compile.
template <class Base>
struct Concrete;
template <>
struct Concrete<InterstitialAd> {
    using type = SimInterstitial;
};
template <>
struct Concrete<AppOpenAd> {
    using type = SimAppOpen;
};
template <>
struct Concrete<RewardedAd> {
    using type = SimRewarded;
};
template <>
struct Concrete<RewardedInterstitialAd> {
    using type = SimRewardedInterstitial;
};

// Draws the outcome at the call and answers after the latency, so losing the connection in between
// does not fail the load. Base and kind must agree: Base picks the class and kind sets its names,
// expiry and reward.
template <class Base>
void loadFullScreen(const std::shared_ptr<Core>& core, Kind kind, const std::string& adUnitId, const AdRequest& request,
                    LoadCallback<Base> onLoaded) {
    const std::optional<AdError> error = core->loadOutcome(adUnitId);
    Params p{{"adUnitId", adUnitId}};
    if (!request.Extras.empty()) p["extras"] = request.Extras;
    core->record(std::string("Load") + kindName(kind), p, "requested");
    // A malformed request is turned down quickly, without the unit's simulated network latency.
    const double latency =
        error && error->code == static_cast<int>(AdErrorCode::InvalidRequest) ? 0.05 : core->latency(adUnitId);
    core->runtime->after(latency, [core, kind, adUnitId, error, onLoaded = std::move(onLoaded), p]() mutable {
        std::shared_ptr<Base> ad;
        Params result = p;
        if (error) {
            result["error"] = errorParams(*error);
        } else {
            // Created when the load completes, so an app-open ad's lifetime starts here.
            ad = std::make_shared<typename Concrete<Base>::type>(core, kind, adUnitId);
            result["responseInfo"] = ad->GetResponseInfo();
        }
        // The delivery holds the ad until the callback has run. If the callback does not keep the
        // pointer, the ad is then destroyed and raises no events.
        core->deliver(std::string("Load") + kindName(kind) + ".onLoaded", result,
                      [ad, error, onLoaded = std::move(onLoaded)] {
                          if (!onLoaded) return;
                          if (ad)
                              onLoaded(ad, std::nullopt);
                          else
                              onLoaded(nullptr, error);
                      });
    });
}

// A banner with a single timer slot, used either for a load in progress or for the wait before the
// next refresh. Must be owned by a shared_ptr, as its timers and clicks reach it through
// weak_from_this.
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::shared_ptr<Core> core, std::string unit, AdSize size, AdPosition position)
        : core_(std::move(core)), unit_(std::move(unit)), size_(size), position_(position) {}
    ~SimBanner() override {
        cancelTimer();
        offScreen();
    }

    void LoadAd(const AdRequest& request) override {
        if (destroyed_) {
            core_->record("BannerView.LoadAd", base(), "ignored: destroyed");
            return;
        }
        request_ = request;
        Params p = base();
        if (!request.Extras.empty()) p["extras"] = request.Extras;
        core_->record("BannerView.LoadAd", p, "requested");
        // Replaces whatever the timer slot held: a second LoadAd before the first has finished
        // drops the first, which then reports neither success nor failure.
        scheduleLoad(core_->latency(unit_));
    }
    void Show() override {
        core_->record("BannerView.Show", base(), destroyed_ ? "ignored: destroyed" : "shown");
        // Showing a visible banner again is recorded but changes nothing, so it does not count as
        // another load on the screen.
        if (destroyed_ || visible_) return;
        visible_ = true;
        if (loaded_) putOnScreen();
        // A timer that is not 0 is a load or refresh already on its way and is left to run. It is
        // 0 when a refresh came due while the banner was hidden, and then the cycle is started
        // again here.
        if (loaded_ && timer_ == 0) scheduleRefresh();
    }
    // The timer keeps running: a load in progress still completes, and a refresh that comes due
    // ends the cycle until Show.
    void Hide() override {
        core_->record("BannerView.Hide", base(), destroyed_ ? "ignored: destroyed" : "hidden");
        visible_ = false;
        offScreen();
    }
    void Destroy() override {
        if (destroyed_) return;
        // Set first so that callbacks already queued see it; finishLoad, refresh and screen clicks
        // check it before acting.
        destroyed_ = true;
        visible_ = false;
        offScreen();
        cancelTimer();
        core_->record("BannerView.Destroy", base(), "destroyed");
    }
    AdSize GetAdSize() const override { return size_; }
    AdPosition GetPosition() const override { return position_; }
    // Converts with the fixed density below: a height of 50 gives 137.5 pixels.
    float GetHeightInPixels() const override { return static_cast<float>(size_.Height) * kDensity; }
    float GetWidthInPixels() const override { return static_cast<float>(size_.Width) * kDensity; }
    std::string GetResponseInfo() const override { return loaded_ ? core_->responseInfo(response_) : ""; }

private:
    static constexpr float kDensity = 2.75f;

    // Built from the object's address, which is unique only while the banner lives. The destructor
    // therefore takes the view down, or a later banner at the same address would find it under its
    // own key.
    std::string screenKey() const { return "admob " + std::to_string(reinterpret_cast<uintptr_t>(this)); }
    void offScreen() {
        if (core_->screen) core_->screen->hideView(screenKey());
    }
    void putOnScreen() {
        if (!core_->screen) return;
        using A = AdScreen::Anchor;
        // Indexed by the numeric value of AdPosition, so the entries must follow that enum's
        // order.
        static constexpr A anchors[] = {A::Top,        A::Bottom,      A::TopLeft, A::TopRight,
                                        A::BottomLeft, A::BottomRight, A::Center};
        // Carries the load count over from the view now on screen: the first load gives 1 and a
        // refresh of a visible banner gives 2.
        const auto shown = core_->screen->views().find(screenKey());
        AdScreen::AdView view{"AdMob",
                              size_.Height >= 250 ? "MREC" : "Banner",
                              unit_,
                              size_.Width,
                              size_.Height,
                              anchors[static_cast<size_t>(position_)],
                              shown == core_->screen->views().end() ? 1 : shown->second.loads + 1,
                              {}};
        std::weak_ptr<SimBanner> weak = weak_from_this();
        // The screen keeps this function, so it holds the banner weakly; a strong pointer would
        // keep a dropped banner alive. The banner is looked up again in the delivery, which may
        // run later.
        view.onClick = [weak] {
            auto b = weak.lock();
            if (!b || b->destroyed_) return;
            b->core_->deliver("BannerView.OnAdClicked", b->base(), [weak] {
                if (auto banner = weak.lock()) {
                    banner->OnAdClicked.raise();
                    banner->OnAdFullScreenContentOpened.raise();
                }
            });
        };
        core_->screen->showView(screenKey(), std::move(view));
    }

    Params base() const {
        return {{"adUnitId", unit_},
                {"size", {size_.Width, size_.Height}},
                {"adaptive", size_.adaptive},
                {"position", std::string(adPositionName(position_))}};
    }
    void cancelTimer() {
        if (timer_) core_->runtime->cancel(timer_);
        timer_ = 0;
    }
    // The outcome is drawn here, at the request, and reported after the delay, as for full-screen
    // ads.
    void scheduleLoad(double delay) {
        cancelTimer();
        const std::optional<AdError> error = core_->loadOutcome(unit_);
        std::weak_ptr<SimBanner> weak = weak_from_this();
        timer_ = core_->runtime->after(delay, [weak, error] {
            if (auto b = weak.lock()) b->finishLoad(error);
        });
    }
    // A refresh interval of 0 or less turns refreshing off. The slot is overwritten without a
    // cancel, so callers must come here with timer_ at 0.
    void scheduleRefresh() {
        if (core_->settings.bannerRefreshSeconds <= 0 || destroyed_) return;
        std::weak_ptr<SimBanner> weak = weak_from_this();
        timer_ = core_->runtime->after(core_->settings.bannerRefreshSeconds, [weak] {
            auto b = weak.lock();
            if (!b) return;
            // Cleared before the visibility check, so that a later Show finds 0 and knows to
            // restart the cycle.
            b->timer_ = 0;
            // A hidden banner does not refresh; it resumes when shown again.
            if (!b->visible_ || b->destroyed_) return;
            b->core_->record("BannerView.Refresh", b->base(), "requested");
            b->scheduleLoad(b->core_->latency(b->unit_));
        });
    }
    void finishLoad(const std::optional<AdError>& error) {
        timer_ = 0;
        if (destroyed_) return;
        std::weak_ptr<SimBanner> weak = weak_from_this();
        if (error) {
            const AdError e = *error;
            Params p = base();
            p["error"] = errorParams(e);
            core_->deliver("BannerView.OnBannerAdLoadFailed", p, [weak, e] {
                if (auto b = weak.lock()) b->OnBannerAdLoadFailed.raise(e);
            });
            // Refresh goes on after a failed refresh, as the SDK keeps the slot.
            if (loaded_ && visible_) scheduleRefresh();
            return;
        }
        // Reached on success alone, so a failed refresh keeps the previous ad and its response id.
        loaded_ = true;
        response_ = core_->nextResponse++;
        if (visible_) putOnScreen();
        core_->deliver("BannerView.OnBannerAdLoaded", base(), [weak] {
            if (auto b = weak.lock()) b->OnBannerAdLoaded.raise();
        });
        // A hidden banner reports that it has loaded, but no impression, revenue or click, because
        // nobody has seen it.
        if (visible_) {
            core_->deliver("BannerView.OnAdImpressionRecorded", base(), [weak] {
                if (auto b = weak.lock()) b->OnAdImpressionRecorded.raise();
            });
            const AdValue value = core_->paidValue();
            Params paid = base();
            paid["adValue"] = core_->valueParams(value);
            core_->deliver("BannerView.OnAdPaid", paid, [weak, value] {
                if (auto b = weak.lock()) b->OnAdPaid.raise(value);
            });
            if (core_->runtime->chance(core_->settings.clickRate)) {
                core_->deliver("BannerView.OnAdClicked", base(), [weak] {
                    if (auto b = weak.lock()) {
                        b->OnAdClicked.raise();
                        b->OnAdFullScreenContentOpened.raise();
                    }
                });
            }
        }
        scheduleRefresh();
    }

    std::shared_ptr<Core> core_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    // Starts true, so a new banner appears as soon as it has loaded, without a call to Show.
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    uint64_t response_ = 0;
    ServiceRuntime::TimerId timer_ = 0;
};

}  // namespace

SimulatedGoogleMobileAds::SimulatedGoogleMobileAds(std::shared_ptr<ServiceRuntime> runtime, AdNetworkSandbox settings,
                                                   std::function<bool()> foreground, std::function<bool()> online)
    : SimulatedService(runtime, Core::kService), core_(std::make_shared<Core>()) {
    // The base class was given a copy of the pointer, so it can be moved from here.
    core_->runtime = std::move(runtime);
    core_->settings = std::move(settings);
    core_->foreground = std::move(foreground);
    core_->online = std::move(online);
    core_->raiseOnMainThread = false;
    // Must follow the two moves above, as it works through the Core's runtime and settings.
    core_->runtime->steer(Core::kService, core_->settings.steering);
}

SimulatedGoogleMobileAds::~SimulatedGoogleMobileAds() = default;

// The first call starts the one initialization; later calls do not start another. Once it is done,
// a further call still gets its callback, through a timer and not from inside this function.
void SimulatedGoogleMobileAds::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    if (core_->initialized || core_->initializing) {
        record("Initialize", {}, core_->initialized ? "already initialized" : "already pending");
        if (core_->initialized && onInitialized)
            after(0.0, [this, onInitialized] {
                core_->deliver("Initialize.onInitialized", {}, [onInitialized] {
                    onInitialized(InitializationStatus{{{"com.google.android.gms.ads.MobileAds", true}}});
                });
            });
        return;
    }
    core_->initializing = true;
    record("Initialize", {}, "started");
    after(core_->settings.initLatencySeconds, [this, onInitialized] {
        core_->initializing = false;
        // Set before the delivery, so isInitialized() is already true when the callback runs.
        core_->initialized = true;
        core_->deliver("Initialize.onInitialized", {}, [onInitialized] {
            if (onInitialized) onInitialized(InitializationStatus{{{"com.google.android.gms.ads.MobileAds", true}}});
        });
    });
}

void SimulatedGoogleMobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    core_->raiseOnMainThread = onMainThread;
    record("SetRaiseAdEventsOnMainThread", {{"onMainThread", onMainThread}}, "set");
}

void SimulatedGoogleMobileAds::SetTagForChildDirectedTreatment(bool childDirected) {
    core_->childDirected = childDirected;
    record("SetTagForChildDirectedTreatment", {{"childDirected", childDirected}}, "set");
}

bool SimulatedGoogleMobileAds::isInitialized() const {
    return core_->initialized;
}

void SimulatedGoogleMobileAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                                  LoadCallback<InterstitialAd> onLoaded) {
    loadFullScreen<InterstitialAd>(core_, Kind::Interstitial, adUnitId, request, std::move(onLoaded));
}

void SimulatedGoogleMobileAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                              LoadCallback<RewardedAd> onLoaded) {
    loadFullScreen<RewardedAd>(core_, Kind::Rewarded, adUnitId, request, std::move(onLoaded));
}

void SimulatedGoogleMobileAds::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                                          LoadCallback<RewardedInterstitialAd> onLoaded) {
    loadFullScreen<RewardedInterstitialAd>(core_, Kind::RewardedInterstitial, adUnitId, request, std::move(onLoaded));
}

void SimulatedGoogleMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                                             LoadCallback<AppOpenAd> onLoaded) {
    loadFullScreen<AppOpenAd>(core_, Kind::AppOpen, adUnitId, request, std::move(onLoaded));
}

std::shared_ptr<BannerView> SimulatedGoogleMobileAds::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                       AdPosition position) {
    // Nothing is loaded yet, and the screen stays untouched until LoadAd succeeds.
    auto banner = std::make_shared<SimBanner>(core_, adUnitId, size, position);
    record("CreateBannerView",
           {{"adUnitId", adUnitId},
            {"size", {size.Width, size.Height}},
            {"adaptive", size.adaptive},
            {"position", std::string(adPositionName(position))}},
           "created");
    return banner;
}

AdSize SimulatedGoogleMobileAds::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // A portrait phone 360 dp wide; the anchored height follows the width, within the SDK's bounds.
    const int w = width == AdSize::FullWidth || width <= 0 ? 360 : width;
    // The height is 15% of the width, held between 50 and 90: 360 gives 54, 320 gives 48 and is
    // raised to 50, and 800 gives 120 and is cut to 90.
    const int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90);
    return {w, h, true};
}

// Stored in the shared Core, so it also applies to ads and banners that already exist.
void SimulatedGoogleMobileAds::setAdScreen(std::shared_ptr<AdScreen> screen) {
    core_->screen = std::move(screen);
}

// A live reference: edits show in the next load or show, while outcomes already drawn stay as they
// were.
AdNetworkSandbox& SimulatedGoogleMobileAds::settings() {
    return core_->settings;
}
// Follows the close and not the ad object, so it stays true until then even if the ad was
// destroyed meanwhile.
bool SimulatedGoogleMobileAds::isShowingFullScreenAd() const {
    return core_->showing;
}

// The whole string must match: the prefix, 16 digits, a slash and 10 digits. AdMob app ids, which
// have a tilde in place of the slash, are rejected. The pattern is static because building a regex
// for each load would be slow.
bool SimulatedGoogleMobileAds::isWellFormedUnitId(const std::string& id) {
    static const std::regex pattern(R"(ca-app-pub-\d{16}/\d{10})");
    return std::regex_match(id, pattern);
}

}  // namespace snipwell
