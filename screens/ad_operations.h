#pragma once
// What the screens ask of the monetization layer, and nothing more: the seam between the game's
// ad placements and the facade. The application installs one per world (ScreenAds); tests install
// a recording one. Every operation runs on the main thread, and so does every callback it is given.

#include <functional>
#include <string>

#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"

namespace snipwell {

/// How a rewarded video asked for by a screen ended.
enum class RewardOutcome {
    Earned,     ///< watched to the reward and closed: the reward is due
    NoVideo,    ///< nothing to show (no fill, no connection)
    NotEarned,  ///< handed to the network, but closed (or failed on screen) before the reward
};

class AdOperations {
public:
    virtual ~AdOperations() = default;

    virtual void ShowBanner(const std::string& placement, gma::AdSize admobSize, gma::AdPosition admobPosition,
                            max::BannerPosition maxPosition, bool collapsible, bool adaptive) = 0;
    virtual void hideBigBanner() = 0;
    /// The banner style flags the layer holds now.
    virtual bool collapsibleBanner() const = 0;
    virtual bool adaptiveBanner() const = 0;

    virtual bool isInternetAvailable() = 0;
    virtual bool isInterestitialAvailable() = 0;
    /// The screens pass no closing callback and do not use the answer.
    virtual bool ShowInterestitial(const std::string& placement) = 0;
    /// The remote number of levels after which interstitials begin ("FirstAdLevelCount").
    virtual double firstAdLevel() = 0;

    /// Asks for a rewarded video; `done` runs exactly once, on the main thread, when it has ended.
    virtual void showRewardedVideo(const std::string& placement, std::function<void(RewardOutcome)> done) = 0;
};

}  // namespace snipwell
