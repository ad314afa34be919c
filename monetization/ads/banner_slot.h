#pragma once
// One banner kind, the strip or the big banner, as both networks' managers keep it in the runtime
// state: a hide asked for while a load is under way wins over the load that answers after it, and
// the kind's placement and report format go with it.

#include <string>

#include "monetization/analytics/firebase_manager.h"
#include "monetization/core/ad_runtime_state.h"

namespace vantrel {

struct BannerSlot {
    bool& hideCallSent;
    bool& beingShown;
    const std::string& placement;
    FirebaseManager::AdFormats format;

    static BannerSlot of(AdRuntimeState& s, bool big) {
        if (big)
            return {s.bigBannerHideCallSent, s.BigbannerBeingShown, s.Placeholder_BigBanner,
                    FirebaseManager::AdFormats::MedRect};
        return {s.bannerHideCallSent, s.bannerBeingShown, s.Placeholder_Banner, FirebaseManager::AdFormats::Banner};
    }

    void showRequested() { hideCallSent = false; }
    void hidden() {
        hideCallSent = true;
        beingShown = false;
    }
    /// A load answered: true when the banner is now shown; false when a hide came after the show
    /// request, in which case `hide` runs again and the hide is used up.
    template <class Hide>
    bool settleLoad(Hide&& hide) {
        if (hideCallSent) {
            hide();
            hideCallSent = false;
            return false;
        }
        beingShown = true;
        return true;
    }
};

}  // namespace vantrel
