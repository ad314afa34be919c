#pragma once
// What the simulated ad networks have on the device's screen: at most one full-screen ad and the
// ad views (banners, medium rectangles) that are loaded and shown. The stand-ins write it; the test
// ads' overlay (test_ad_overlay.h) draws it over the game and hands the person's close and clicks
// back. Headless, a full-screen ad closes by itself after the sandbox's showSeconds; in a window the
// person closes it with its close button, which appears once its countdown has run.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace snipwell {

class AdScreen {
public:
    struct FullScreenAd {
        std::string network;  ///< "AdMob", "AppLovin MAX"
        std::string format;   ///< "Interstitial", "Rewarded", "Rewarded interstitial", "App open"
        std::string unitId;
        std::string placement;
        bool rewarded = false;
        /// Service seconds at which it was shown, and at which it may be closed (and a rewarded
        /// one's reward is earned).
        double shownAt = 0.0;
        double closableAt = 0.0;
        bool rewardEarned = false;
    };
    /// Where an ad view sits, as the networks name it.
    enum class Anchor { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight, CenterLeft, CenterRight };
    struct AdView {
        std::string network;
        std::string format;  ///< "Banner", "MREC"
        std::string unitId;
        int widthDp = 320;
        int heightDp = 50;
        Anchor anchor = Anchor::Top;
        /// Loads (the first and each refresh) shown so far.
        int loads = 0;
        std::function<void()> onClick;
    };

    /// `personCloses`: a window run. `now`: service seconds.
    AdScreen(bool personCloses, std::function<double()> now);

    bool personCloses() const { return personCloses_; }
    double now() const { return now_(); }
    /// The placement name the layer last gave for `format` (the app fills it in; empty: none).
    std::function<std::string(const std::string& format)> placementOf;

    // ---- the stand-ins ----
    /// Puts `ad` on screen; `close` runs the network's close once the person closes it (window).
    void present(FullScreenAd ad, std::function<void()> close);
    void rewardEarned();
    /// The ad is gone (closed by itself, or after the person's close).
    void dismiss();
    void showView(const std::string& key, AdView view);
    void hideView(const std::string& key);

    // ---- the overlay ----
    const std::optional<FullScreenAd>& fullScreen() const { return fullScreen_; }
    bool closable() const { return fullScreen_ && now() >= fullScreen_->closableAt; }
    /// The person's close: runs the network's close if the countdown allows. True when it did.
    bool close();
    const std::map<std::string, AdView>& views() const { return views_; }
    void click(const std::string& key);
    /// Goes up with every change an overlay must redraw for (a countdown's seconds excepted).
    uint64_t version() const { return version_; }

private:
    bool personCloses_;
    std::function<double()> now_;
    std::optional<FullScreenAd> fullScreen_;
    std::function<void()> close_;
    std::map<std::string, AdView> views_;
    uint64_t version_ = 1;
};

}  // namespace snipwell
