/*
 * Imitates the MAX ad SDK in process: calls are recorded, and their results come back later as
 * events timed by the service runtime. Full-screen ads go through load, ready and show, with one
 * state per format and ad unit and a single showing_ flag shared by all formats. Banners and MRECs
 * share one path in which a load leads to a refresh timer and the refresh to the next load. Both
 * paths take their load result from loadOutcome, which needs InitializeSdk to have finished with a
 * key. When a screen is attached, ads are also drawn there, and a person may close or click them.
 */
#include "platform/applovinmax/simulated_applovin_max.h"

#include <algorithm>
#include <chrono>

namespace snipwell {

using namespace max;

namespace {

using Params = ServiceRuntime::Params;
// ready() compares with >=, so an app-open ad loaded exactly four hours ago already counts as
// expired. The other formats do not expire here.
constexpr auto kAppOpenLifetime = std::chrono::hours(4);

Params errorParams(const ErrorInfo& e) {
    return {{"code", e.Code}, {"message", e.Message}};
}

Params infoParams(const AdInfo& i) {
    return {{"adUnitIdentifier", i.AdUnitIdentifier},
            {"adFormat", i.AdFormat},
            {"networkName", i.NetworkName},
            {"revenue", i.Revenue},
            {"revenuePrecision", i.RevenuePrecision}};
}

}  // namespace

SimulatedAppLovinMax::SimulatedAppLovinMax(std::shared_ptr<ServiceRuntime> runtime, AdNetworkSandbox settings,
                                           std::function<bool()> foreground, std::function<bool()> online)
    : SimulatedService(std::move(runtime), "max"),
      settings_(std::move(settings)),
      foreground_(std::move(foreground)),
      online_(std::move(online)) {
    runtime_->steer(serviceName(), settings_.steering);
}

SimulatedAppLovinMax::~SimulatedAppLovinMax() = default;

void SimulatedAppLovinMax::SetSdkKey(const std::string& sdkKey) {
    sdkKey_ = sdkKey;
    // The record tells whether a key was given, not what it is.
    record("SetSdkKey", {{"sdkKey", sdkKey.empty() ? "" : "(set)"}}, "set");
}
void SimulatedAppLovinMax::SetUserId(const std::string& userId) {
    record("SetUserId", {{"userId", userId}}, "set");
}
void SimulatedAppLovinMax::SetHasUserConsent(bool consent) {
    record("SetHasUserConsent", {{"consent", consent}}, "set");
}
void SimulatedAppLovinMax::SetIsAgeRestrictedUser(bool restricted) {
    record("SetIsAgeRestrictedUser", {{"restricted", restricted}}, "set");
}
void SimulatedAppLovinMax::SetDoNotSell(bool doNotSell) {
    record("SetDoNotSell", {{"doNotSell", doNotSell}}, "set");
}
void SimulatedAppLovinMax::ShowMediationDebugger() {
    record("ShowMediationDebugger", {}, "shown");
    if (mediationDebugger_) mediationDebugger_();
}

// Success depends on the key at the end of the delay, so a key set while initialisation is pending
// still counts. Without one the event is still raised, with false, and both flags end up unset, so
// a later call can try again.
void SimulatedAppLovinMax::InitializeSdk() {
    if (initialized_ || initializing_) {
        record("InitializeSdk", {}, initialized_ ? "already initialized" : "already pending");
        return;
    }
    initializing_ = true;
    record("InitializeSdk", {}, sdkKey_.empty() ? "started without an SDK key" : "started");
    after(settings_.initLatencySeconds, [this] {
        initializing_ = false;
        initialized_ = !sdkKey_.empty();
        const SdkConfiguration config{initialized_, "US"};
        deliver("OnSdkInitializedEvent", {{"isSuccessfullyInitialized", config.IsSuccessfullyInitialized}},
                [this, config] { OnSdkInitializedEvent.raise(config); });
    });
}

const char* SimulatedAppLovinMax::formatName(Format f) {
    switch (f) {
        case Format::Inter:
            return "INTER";
        case Format::Rewarded:
            return "REWARDED";
        case Format::AppOpen:
            return "APPOPEN";
    }
    return "INTER";
}

// The reference is to a member of this object. The delayed callbacks below capture it and stay
// valid for as long as the object lives.
FullScreenEvents& SimulatedAppLovinMax::events(Format f) {
    switch (f) {
        case Format::Inter:
            return Interstitial;
        case Format::Rewarded:
            return Rewarded;
        case Format::AppOpen:
            return AppOpen;
    }
    return Interstitial;
}

AdInfo SimulatedAppLovinMax::info(const std::string& adUnitId, const char* format) const {
    AdInfo i;
    i.AdUnitIdentifier = adUnitId;
    i.AdFormat = format;
    i.NetworkName = settings_.networkName;
    i.NetworkPlacement = "sim-placement";
    i.CreativeIdentifier = "sim-creative";
    i.Revenue = settings_.revenueUsd;
    // A negative revenue marks the value as unknown: -1 gives "undefined", while 0 still gives
    // "estimated".
    i.RevenuePrecision = settings_.revenueUsd < 0 ? "undefined" : "estimated";
    return i;
}

// An empty result means the ad fills. The first failing check decides the error, so a unit with a
// forced error still reports NoNetwork while offline. The random fill is drawn last, so loads that
// fail earlier use up no draw.
std::optional<ErrorInfo> SimulatedAppLovinMax::loadOutcome(const std::string& adUnitId) {
    if (!initialized_)
        return ErrorInfo{static_cast<int>(ErrorCode::AdLoadFailed), "The SDK has not been initialized.", 0, ""};
    if (adUnitId.empty())
        return ErrorInfo{static_cast<int>(ErrorCode::AdLoadFailed), "Invalid ad unit identifier.", 0, ""};
    if (!isOnline()) return ErrorInfo{static_cast<int>(ErrorCode::NoNetwork), "No network connection.", 0, ""};
    const AdUnitBehaviour& unit = settings_.unit(adUnitId);
    if (unit.forcedError)
        return ErrorInfo{*unit.forcedError, std::string(errorCodeName(*unit.forcedError)), *unit.forcedError, ""};
    if (!runtime_->chance(unit.fillRate)) return ErrorInfo{static_cast<int>(ErrorCode::NoFill), "No Fill", 0, ""};
    return std::nullopt;
}

void SimulatedAppLovinMax::load(Format f, const std::string& adUnitId) {
    FullScreenUnit& unit = units_[static_cast<int>(f)][adUnitId];
    const std::string call = std::string("Load") + (f == Format::Inter      ? "Interstitial"
                                                    : f == Format::Rewarded ? "RewardedAd"
                                                                            : "AppOpenAd");
    // A second request during a load is recorded but starts nothing and gets no event of its own;
    // the caller hears from the first one.
    if (unit.loading) {
        record(call, {{"adUnitId", adUnitId}}, "already loading");
        return;
    }
    // The outcome is fixed at the request and merely delivered after the latency. Losing the
    // connection while the load is pending does not turn it into a failure.
    const std::optional<ErrorInfo> error = loadOutcome(adUnitId);
    record(call, {{"adUnitId", adUnitId}}, "requested");
    unit.loading = true;
    unit.timer = after(settings_.unit(adUnitId).latencySeconds, [this, f, adUnitId, error] {
        FullScreenUnit& u = units_[static_cast<int>(f)][adUnitId];
        u.loading = false;
        u.timer = 0;
        FullScreenEvents& ev = events(f);
        // A failed load leaves the ready flag as it was, so an ad loaded earlier for this unit can
        // still be shown.
        if (error) {
            const ErrorInfo e = *error;
            deliver(std::string(formatName(f)) + ".OnAdLoadFailedEvent",
                    {{"adUnitId", adUnitId}, {"error", errorParams(e)}},
                    [&ev, adUnitId, e] { ev.OnAdLoadFailedEvent.raise(adUnitId, e); });
            return;
        }
        // Ready is set before the loaded event goes out, so a handler that shows the ad at once
        // finds it ready.
        u.ready = true;
        u.loadTime = runtime_->clock().now();
        const AdInfo i = info(adUnitId, formatName(f));
        deliver(std::string(formatName(f)) + ".OnAdLoadedEvent", {{"adUnitId", adUnitId}, {"adInfo", infoParams(i)}},
                [&ev, adUnitId, i] { ev.OnAdLoadedEvent.raise(adUnitId, i); });
    });
}

// Looks the unit up with find, so asking about an unknown unit returns false without creating an
// entry. An expired app-open ad keeps its flag but reads as not ready until a new load renews
// loadTime.
bool SimulatedAppLovinMax::ready(Format f, const std::string& adUnitId) const {
    const auto& units = units_[static_cast<int>(f)];
    const auto it = units.find(adUnitId);
    if (it == units.end() || !it->second.ready) return false;
    if (f == Format::AppOpen && runtime_->clock().now() - it->second.loadTime >= kAppOpenLifetime) return false;
    return true;
}

// Reports a failed show a moment later, so the failure arrives as an event after show() has
// returned. It leaves showing_ alone, since the failing ad may have been refused because of
// another one on screen.
void SimulatedAppLovinMax::displayFailed(Format f, const std::string& adUnitId, int code, const std::string& message) {
    const ErrorInfo e{code, message, 0, ""};
    const AdInfo i = info(adUnitId, formatName(f));
    FullScreenEvents& ev = events(f);
    after(0.05, [this, f, adUnitId, e, i, &ev] {
        deliver(std::string(formatName(f)) + ".OnAdDisplayFailedEvent",
                {{"adUnitId", adUnitId}, {"error", errorParams(e)}},
                [&ev, adUnitId, e, i] { ev.OnAdDisplayFailedEvent.raise(adUnitId, e, i); });
    });
}

// Either refuses with a display-failed event or schedules the ad's whole life at once. With
// showSeconds at 5, displayed comes at 0.1 s, revenue at 0.3, a possible click at 2.5, a reward at
// 4.9 and hidden at 5, unless a person closes the ad.
void SimulatedAppLovinMax::show(Format f, const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) {
    const std::string call = std::string("Show") + (f == Format::Inter      ? "Interstitial"
                                                    : f == Format::Rewarded ? "RewardedAd"
                                                                            : "AppOpenAd");
    Params p{{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}};
    auto refuse = [&](ErrorCode code, const std::string& message) {
        record(call, p, "failed: " + std::to_string(static_cast<int>(code)) + " " + message);
        displayFailed(f, adUnitId, static_cast<int>(code), message);
    };
    // This and the next two refusals leave a loaded ad ready, so the same ad can be shown once the
    // obstacle is gone. An ad already on screen is reported ahead of the others.
    if (showing_)
        return refuse(ErrorCode::FullscreenAdAlreadyShowing,
                      "Attempting to show ad when another fullscreen ad is already showing");
    if (!ready(f, adUnitId)) return refuse(ErrorCode::FullscreenAdNotReady, "Attempting to show ad before it is ready");
    if (!isForeground()) return refuse(ErrorCode::AdDisplayFailed, "The app is not in the foreground");
    if (auto code = settings_.unit(adUnitId).forcedShowError) {
        // A forced show error uses the ad up, unlike the refusals above: the unit must be loaded
        // again before the next try.
        units_[static_cast<int>(f)][adUnitId].ready = false;
        record(call, p, "failed: " + std::to_string(*code));
        displayFailed(f, adUnitId, *code, std::string(errorCodeName(*code)));
        return;
    }
    // A loaded ad is good for one show. Clearing the flag here also lets the next ad for this unit
    // be loaded while this one is still up.
    units_[static_cast<int>(f)][adUnitId].ready = false;
    showing_ = true;
    record(call, p, "showing");
    AdInfo i = info(adUnitId, formatName(f));
    i.Placement = placement;
    FullScreenEvents& ev = events(f);
    const std::string prefix = std::string(formatName(f)) + ".";
    const Params base{{"adUnitId", adUnitId}, {"adInfo", infoParams(i)}};
    // The minimum of half a second keeps the events in order. With showSeconds at 0.2, the ad
    // stays up for 0.5 s, so revenue at 0.3 and the reward at 0.4 still come before the hidden
    // event.
    const double up = std::max(0.5, settings_.showSeconds);
    after(0.1, [this, &ev, adUnitId, i, base, prefix] {
        deliver(prefix + "OnAdDisplayedEvent", base, [&ev, adUnitId, i] { ev.OnAdDisplayedEvent.raise(adUnitId, i); });
    });
    after(0.3, [this, &ev, adUnitId, i, base, prefix] {
        deliver(prefix + "OnAdRevenuePaidEvent", base,
                [&ev, adUnitId, i] { ev.OnAdRevenuePaidEvent.raise(adUnitId, i); });
    });
    if (runtime_->chance(settings_.clickRate))
        after(up / 2, [this, &ev, adUnitId, i, base, prefix] {
            deliver(prefix + "OnAdClickedEvent", base, [&ev, adUnitId, i] { ev.OnAdClickedEvent.raise(adUnitId, i); });
        });
    if (f == Format::Rewarded && settings_.userEarnsReward)
        after(up - 0.1, [this, &ev, adUnitId, i, base, prefix] {
            const Reward reward{"coins", 1};
            if (screen_) screen_->rewardEarned();
            deliver(prefix + "OnAdReceivedRewardEvent", base,
                    [&ev, adUnitId, i, reward] { ev.OnAdReceivedRewardEvent.raise(adUnitId, reward, i); });
        });
    auto hidden = [this, &ev, adUnitId, i, base, prefix] {
        // Released before the hidden event, so a handler that opens the next full-screen ad is not
        // refused with FullscreenAdAlreadyShowing.
        showing_ = false;
        deliver(prefix + "OnAdHiddenEvent", base, [&ev, adUnitId, i] { ev.OnAdHiddenEvent.raise(adUnitId, i); });
    };
    // Decides who ends the ad: either the screen gets the hidden callback or the timer below runs
    // it. Arming both would raise the hidden event twice for one show.
    const bool personCloses = screen_ && screen_->personCloses();
    if (screen_) {
        const char* title = f == Format::Inter ? "Interstitial" : f == Format::Rewarded ? "Rewarded" : "App open";
        const double now = runtime_->now();
        screen_->present({"AppLovin MAX", title, adUnitId, placement, f == Format::Rewarded, now, now + up},
                         personCloses ? guarded(hidden) : nullptr);
    }
    if (!personCloses)
        after(up, [this, hidden] {
            // The screen is cleared first, so that it is free if the hidden event leads to another
            // ad.
            if (screen_) screen_->dismiss();
            hidden();
        });
}

void SimulatedAppLovinMax::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    createView(false, adUnitId, position);
}
void SimulatedAppLovinMax::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    createView(true, adUnitId, position);
}

// Creating an existing view again reuses its entry: the position changes and the ad is loaded
// afresh, but the visible flag stays. A view that was showing therefore returns to the screen by
// itself when the new load succeeds.
void SimulatedAppLovinMax::createView(bool mrec, const std::string& adUnitId, BannerPosition position) {
    auto& all = views(mrec);
    const bool existed = all.count(adUnitId) != 0;
    AdView& v = all[adUnitId];
    // The slot holds one timer, for a load or for a refresh. The old one must be cancelled here,
    // or it would still fire and start a second load cycle beside the new one.
    if (v.timer) cancel(v.timer);
    v.position = position;
    v.loaded = false;
    v.timer = 0;
    record(mrec ? "CreateMRec" : "CreateBanner",
           {{"adUnitId", adUnitId}, {"position", std::string(bannerPositionName(position))}},
           existed ? "recreated" : "created");
    loadView(mrec, adUnitId, settings_.unit(adUnitId).latencySeconds);
}

void SimulatedAppLovinMax::loadView(bool mrec, const std::string& adUnitId, double delay) {
    // As with full-screen ads, the result is settled when the load starts and delivered after the
    // delay.
    const std::optional<ErrorInfo> error = loadOutcome(adUnitId);
    AdView& v = views(mrec)[adUnitId];
    v.timer = after(delay, [this, mrec, adUnitId, error] {
        auto& all = views(mrec);
        const auto it = all.find(adUnitId);
        // The view may be gone by the time the timer fires, so it is looked up again instead of
        // being held by reference.
        if (it == all.end()) return;
        AdView& view = it->second;
        view.timer = 0;
        AdViewEvents& ev = viewEvents(mrec);
        const std::string prefix = mrec ? "MRec." : "Banner.";
        if (error) {
            const ErrorInfo e = *error;
            deliver(prefix + "OnAdLoadFailedEvent", {{"adUnitId", adUnitId}, {"error", errorParams(e)}},
                    [&ev, adUnitId, e] { ev.OnAdLoadFailedEvent.raise(adUnitId, e); });
            // After a failure, refreshing goes on just for a view that has had an ad before. A
            // first load that fails is not retried from here; the caller has to create the view
            // again.
            if (view.loaded) scheduleRefresh(mrec, adUnitId);
            return;
        }
        view.loaded = true;
        if (view.visible) putViewOnScreen(mrec, adUnitId);
        const AdInfo i = info(adUnitId, mrec ? "MREC" : "BANNER");
        deliver(prefix + "OnAdLoadedEvent", {{"adUnitId", adUnitId}, {"adInfo", infoParams(i)}},
                [&ev, adUnitId, i] { ev.OnAdLoadedEvent.raise(adUnitId, i); });
        // A view that loads while hidden earns no impression yet; showView counts it when the view
        // first appears.
        if (view.visible) impression(mrec, adUnitId);
        scheduleRefresh(mrec, adUnitId);
    });
}

// One impression is one paid-revenue event, followed by a click event if the random draw says so.
// It is counted for each load of a visible view and each time a loaded view is brought back from
// hidden.
void SimulatedAppLovinMax::impression(bool mrec, const std::string& adUnitId) {
    AdViewEvents& ev = viewEvents(mrec);
    const AdInfo i = info(adUnitId, mrec ? "MREC" : "BANNER");
    const std::string prefix = mrec ? "MRec." : "Banner.";
    const Params base{{"adUnitId", adUnitId}, {"adInfo", infoParams(i)}};
    deliver(prefix + "OnAdRevenuePaidEvent", base, [&ev, adUnitId, i] { ev.OnAdRevenuePaidEvent.raise(adUnitId, i); });
    if (runtime_->chance(settings_.clickRate))
        deliver(prefix + "OnAdClickedEvent", base, [&ev, adUnitId, i] { ev.OnAdClickedEvent.raise(adUnitId, i); });
}

void SimulatedAppLovinMax::scheduleRefresh(bool mrec, const std::string& adUnitId) {
    // Zero or a negative interval turns refreshing off; the view then keeps its first ad.
    if (settings_.bannerRefreshSeconds <= 0) return;
    AdView& v = views(mrec)[adUnitId];
    v.timer = after(settings_.bannerRefreshSeconds, [this, mrec, adUnitId] {
        auto& all = views(mrec);
        const auto it = all.find(adUnitId);
        if (it == all.end()) return;
        // Cleared before the visibility test, because showView starts a new refresh just when the
        // slot is 0. Left set, a view hidden at this moment would not refresh again after being
        // shown.
        it->second.timer = 0;
        // A hidden ad view does not refresh; showing it again resumes.
        if (!it->second.visible) return;
        record(mrec ? "MRec.Refresh" : "Banner.Refresh", {{"adUnitId", adUnitId}}, "requested");
        // Closes the cycle, as a successful load schedules the next refresh. With a 10-second
        // interval and 1 second of latency, a visible view gets a new ad every 11 seconds.
        loadView(mrec, adUnitId, settings_.unit(adUnitId).latencySeconds);
    });
}

void SimulatedAppLovinMax::showView(bool mrec, const std::string& adUnitId, bool visible) {
    const std::string call = std::string(visible ? "Show" : "Hide") + (mrec ? "MRec" : "Banner");
    auto& all = views(mrec);
    const auto it = all.find(adUnitId);
    if (it == all.end()) {
        record(call, {{"adUnitId", adUnitId}}, "ignored: not created");
        return;
    }
    AdView& v = it->second;
    const bool was = v.visible;
    v.visible = visible;
    record(call, {{"adUnitId", adUnitId}}, visible ? "shown" : "hidden");
    if (screen_ && !visible) screen_->hideView((mrec ? "max mrec " : "max banner ") + adUnitId);
    // Acts on the change from hidden to visible, so showing a visible view again adds no
    // impression. A view still loading is left to loadView, which puts it on screen when the ad
    // arrives.
    if (visible && !was && v.loaded) {
        putViewOnScreen(mrec, adUnitId);
        impression(mrec, adUnitId);
        // A timer still running from before the hide is kept. Hiding and showing within one
        // interval thus neither restarts the wait nor creates a second cycle.
        if (!v.timer) scheduleRefresh(mrec, adUnitId);
    }
}

void SimulatedAppLovinMax::destroyView(bool mrec, const std::string& adUnitId) {
    auto& all = views(mrec);
    const auto it = all.find(adUnitId);
    const std::string call = mrec ? "DestroyMRec" : "DestroyBanner";
    if (it == all.end()) {
        record(call, {{"adUnitId", adUnitId}}, "ignored: not created");
        return;
    }
    // Cancelled while the entry still exists, since the timer number is stored in it and is lost
    // with the erase.
    if (it->second.timer) cancel(it->second.timer);
    all.erase(it);
    if (screen_) screen_->hideView((mrec ? "max mrec " : "max banner ") + adUnitId);
    record(call, {{"adUnitId", adUnitId}}, "destroyed");
}

void SimulatedAppLovinMax::putViewOnScreen(bool mrec, const std::string& adUnitId) {
    if (!screen_) return;
    using A = AdScreen::Anchor;
    // Indexed by the numeric value of the view's position, so this list must stay in the order of
    // the position enum and gain an entry with it.
    static constexpr A anchors[] = {A::TopLeft,     A::Top,        A::TopRight, A::Center,     A::CenterLeft,
                                    A::CenterRight, A::BottomLeft, A::Bottom,   A::BottomRight};
    // The prefix keeps a banner and an MREC of the same ad unit apart. showView and destroyView
    // build the same text to remove the view, so the three must change together.
    const std::string key = (mrec ? "max mrec " : "max banner ") + adUnitId;
    const AdView& v = views(mrec)[adUnitId];
    const auto shown = screen_->views().find(key);
    AdScreen::AdView view{"AppLovin MAX",
                          mrec ? "MREC" : "Banner",
                          adUnitId,
                          mrec ? 300 : 320,
                          mrec ? 250 : 50,
                          anchors[static_cast<size_t>(v.position)],
                          shown == screen_->views().end() ? 1 : shown->second.loads + 1,
                          {}};
    // A click made by a person raises the event directly, without the random draw used in
    // impression().
    view.onClick = guarded([this, mrec, adUnitId] {
        AdViewEvents& ev = viewEvents(mrec);
        const AdInfo i = info(adUnitId, mrec ? "MREC" : "BANNER");
        deliver(std::string(mrec ? "MRec." : "Banner.") + "OnAdClickedEvent",
                {{"adUnitId", adUnitId}, {"adInfo", infoParams(i)}},
                [&ev, adUnitId, i] { ev.OnAdClickedEvent.raise(adUnitId, i); });
    });
    screen_->showView(key, std::move(view));
}

void SimulatedAppLovinMax::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   const std::string& value) {
    const auto it = banners_.find(adUnitId);
    // Works on existing banners and does not create one, so parameters must be set after
    // CreateBanner. They survive a later CreateBanner for the same unit, which does not clear
    // them.
    if (it != banners_.end()) it->second.extras[key] = value;
    record("SetBannerExtraParameter", {{"adUnitId", adUnitId}, {"key", key}, {"value", value}},
           it == banners_.end() ? "ignored: not created" : "set");
}

void SimulatedAppLovinMax::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    record("SetBannerBackgroundColor", {{"adUnitId", adUnitId}, {"color", {color.r, color.g, color.b, color.a}}},
           banners_.count(adUnitId) ? "set" : "ignored: not created");
}

// Tells whether the view has been asked to show, not whether an ad is in it: a view shown while
// still loading already returns true. Unknown units return false.
bool SimulatedAppLovinMax::isViewVisible(bool mrec, const std::string& adUnitId) const {
    const auto& all = mrec ? mrecs_ : banners_;
    const auto it = all.find(adUnitId);
    return it != all.end() && it->second.visible;
}

}  // namespace snipwell
