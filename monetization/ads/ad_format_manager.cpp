/*
 * Pauses open ads briefly after a banner click and records the click.
 */
#include "monetization/ads/ad_format_manager.h"

namespace vantrel {

void markBannerClicked(LayerHost& host) {
    host.pauseOpenAdsTemporarily();
    host.enableOpenAdsWhichWereTemporarilyPaused();
    host.state().isBannerClicked = true;
}

}  // namespace vantrel
