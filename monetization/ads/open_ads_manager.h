#pragma once
// What the two app-open managers share: the every-frame request flags, the scene wait that loads
// the main menu at the latest after maxWaitToShowOpenAd seconds on the splash, the start-up
// decision, the show request, the return-to-app gate and the handling of an ad's display, close
// and failure. Each network's manager supplies loading, availability and the network start.

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "monetization/core/layer_host.h"

namespace vantrel {

class OpenAdsManager : public engine::Component {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    bool isShowingOpenAd = false;
    bool OpenAdDismissed = false;
    UtcTime loadTime{};
    bool openAdIsShownOnceOnStart = false;
    engine::RoutineHandle sceneWait{};
    /// Set by remote configuration: start the scene wait and the networks on the next frame.
    bool CallFromFirebase_StartOpenAdFuntionality = false;
    bool flg_LoadOpenAd = false;
    bool flg_showOpenAd = false;
    bool flg_temp = false;
    bool flg_stopSceneWait = false;

    void startSceneWait();
    engine::Routine MaxWaitToSwitchScenes();
    virtual void InternalOpeanAdOnStartup() = 0;
    virtual void LoadOpenAds() = 0;
    void showOpenAds();
    engine::Routine showOpenAdInternalAfter(float delay);
    virtual void showOpenAdInternal() = 0;
    /// An ad is loaded and younger than four hours.
    virtual bool IsOpenAdAvailable() = 0;
    bool shouldShowOpenAdOnAppStateChanged();
    void checkForOpenAdsOnStateChanged(bool focus);
    void delayLoadCall() { flg_LoadOpenAd = true; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

    /// The layer these managers work for; they sit on the facade's object tree, which outlives them.
    LayerHost& facade() const;
    void log(const std::string& msg) const;
    UtcTime utcNow() const;
    bool onSplash() const;
    double hoursSinceLoad() const;
    /// The first network is up: the start-up decision, with `startupMarker` as the marker.
    void decideStartup(bool& startupMarker);

    void onLoadFailed(const std::string& message);
    void onLoaded();
    void onDisplayed();
    /// Returns whether the closed ad was the start-up one.
    bool onClosed();
    void onFailedToPresent(const std::string& message);
    void bringBannersBack();
    void movePastAdTimer();

    /// A network came up: the formats it serves start loading. Each runs once per launch; false
    /// for a repeated report of the same initialisation.
    bool admobInitialised();
    bool maxInitialised();
    /// The formats each network serves under the current switches start loading (MAX also shows
    /// its mediation debugger in test mode).
    void loadAdmobFormats();
    void loadMaxFormats();
    /// Asks MAX to start; its report arrives through the hand-off at onMaxInitialised.
    void startMax(bool hasUserConsent, bool doNotSell);
    /// Asks Google Mobile Ads to start; its report arrives at onAdmobInitialised.
    void startAdmob();
    virtual void onMaxInitialised() = 0;
    virtual void onAdmobInitialised() = 0;

    MainThreadHandoff handoff_;
    std::vector<engine::Connection> adEvents_;
    engine::Connection maxInitialised_;
};

}  // namespace vantrel
