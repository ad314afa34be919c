#pragma once
// Loads and shows interstitials from AdMob or MAX (the facade's areIntertitialsAdmob, read at every
// call), keeps one ad ready, retries failed MAX loads with a growing delay and reports each step.
// Lives next to the facade. Network callbacks may arrive on an SDK thread; their handling is
// handed to the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "monetization/ads/ad_format_manager.h"
#include "monetization/ads/full_screen_flow.h"
#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace snipwell::gma {
class InterstitialAd;
}

namespace vantrel {

class InterestitialsManager : public AdFormatManager<InterestitialsManager> {
public:
    using InterestitialAdClosedEvent = std::function<void()>;

    /// Scene method: loadInterestitials.
    static void bind(engine::TypeBuilder<InterestitialsManager>& t);

    /// The show-to-close flow: the closed callback runs once, at a MAX close or in the step after
    /// an AdMob close.
    FullScreenAdFlow flow{{}};
    InterestitialAdClosedEvent& InterAdClosedCallBack = flow.completed;
    int retryAttempt = 0;
    std::shared_ptr<snipwell::gma::InterstitialAd> AdmobInterestitialAd;
    bool& interAdClosed = flow.closeDue;
    double retryDelay = 0;

    /// The load entry point: starts a load on the network in use (every call a new load).
    void loadInterestitials();
    /// True when an ad is ready; otherwise starts a load and answers false.
    bool isInterestitialReadyToShow();
    /// True when the ad was handed to the network; the callback runs at its close.
    bool ShowInterestitial(InterestitialAdClosedEvent callback);
    void loadAdmobInterAd();

    // MAX handlers.
    void MaxOnInterstitialLoadedEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void MaxOnInterstitialLoadFailedEvent(const std::string& adUnitId, const snipwell::max::ErrorInfo& error);
    void MaxOnInterstitialDisplayedEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void MaxOnInterstitialClickedEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void MaxOnInterstitialHiddenEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void MaxOnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const snipwell::max::ErrorInfo& error,
                                                 const snipwell::max::AdInfo& info);
    void MaxOnAdRevenuePaidEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void subscribeAdmobEvents(snipwell::gma::InterstitialAd& ad);
    void closed(FullScreenAdFlow::Delivery delivery);
    void admobClosed();
    void admobPaid(const snipwell::gma::AdValue& value);

    std::vector<engine::Connection> maxConnections_;
    std::vector<engine::Connection> admobConnections_;
};

}  // namespace vantrel
