/*
 * Holds the part of the ad managers' shared base that needs the full Vantrel type, so the template
 * header gets by with a forward declaration.
 */
#include "monetization/ad_format_manager.h"

#include "monetization/vantrel.h"

namespace vantrel {

Vantrel* facadeOf(const engine::Component& component) {
    return Vantrel::Instance(component.world());
}

void logThroughFacade(const engine::Component& component, const std::string& msg) {
    if (Vantrel* v = facadeOf(component)) v->log(msg);
}

void markFullScreenAdClosed(Vantrel& facade, const std::function<void()>& loadNext) {
    facade.lastAdShownTime = facade.utcNow();
    // The next load starts while AdShowingAtTheMoment is still set; the flag falls once loadNext
    // has returned.
    loadNext();
    facade.AdShowingAtTheMoment = false;
}

void markBannerClicked(Vantrel& facade) {
    facade.pauseOpenAdsTemporarily();
    facade.enableOpenAdsWhichWereTemporarilyPaused();
    facade.isBannerClicked = true;
}

}  // namespace vantrel
