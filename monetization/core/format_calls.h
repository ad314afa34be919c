#pragma once
// The format managers' operations that the start-up and the app-open managers call: loads once a
// network is initialised, banners hidden and restored around an app-open ad, the connection check
// and the banner positions of initialisation. The facade fills them in when it is made, from the
// managers that sit beside it; each call finds its manager when it runs, and a manager missing
// from the scenes is logged then. The managers thus call each other without knowing each other.

#include <functional>
#include <string>

#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"

namespace vantrel {

struct FormatCalls {
    std::function<void()> loadAdmobInterstitials;
    std::function<void()> loadMaxInterstitials;
    std::function<void()> loadAdmobRewardedVideos;
    std::function<void()> loadMaxRewardedVideos;
    std::function<void()> loadAdmobRVInter;
    /// ShowBanner with the placement, the banners' kept size and positions, collapsible, adaptive.
    std::function<void(const std::string& placement, bool collapsible, bool adaptive)> showBanner;
    /// showBigBanner with the placement and the large banners' kept positions.
    std::function<void(const std::string& placement)> showBigBanner;
    std::function<void()> hideBanner;
    std::function<void()> hideBigBanner;
    /// The facade's connection check (reports and may open the no-internet dialog).
    std::function<bool()> isInternetAvailable;
    /// Stores the simple-banner positions (and the standard size) in the banner managers.
    std::function<void(snipwell::gma::AdPosition admob, snipwell::max::BannerPosition max)> storeBannerPositions;
};

}  // namespace vantrel
