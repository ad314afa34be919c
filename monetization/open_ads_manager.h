#pragma once
// What the two app-open managers share: the every-frame request flags, the scene wait that loads
// the main menu at the latest after maxWaitToShowOpenAd seconds on the splash, the start-up
// decision, the show request, the return-to-app gate and the handling of an ad's display, close
// and failure. Each network's manager supplies loading, availability and the network start.

#include <chrono>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace vantrel {

class Vantrel;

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
    void awake() override { loadTime = utcNow(); }
    void update() override;

    Vantrel& facade() const;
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
};

}  // namespace vantrel
