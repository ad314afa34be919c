// The facade fills in the calls the format managers make of each other: each finds its manager
// when it runs, so the managers never know each other.

#include "engine/core/world.h"
#include "monetization/ads/admob_banners.h"
#include "monetization/ads/admob_rv_inter.h"
#include "monetization/ads/interestitials_manager.h"
#include "monetization/ads/max_banners.h"
#include "monetization/ads/rv_manager.h"
#include "monetization/vantrel.h"

namespace vantrel {

namespace {

/// Runs `call` on the manager T of the facade's world, or logs that it is not there.
template <class T, class Call>
void onManager(Vantrel& facade, const char* name, Call call) {
    if (T* m = T::Instance(facade.world()))
        call(*m);
    else
        facade.log(std::string(name) + " is missing");
}

}  // namespace

FormatCalls Vantrel::formatManagerCalls() {
    Vantrel* f = this;
    FormatCalls c;
    // Each manager picks its network from the facade's switches, which the caller has just read
    // to choose the network: both name the same one.
    const auto loadInterstitials = [f] {
        onManager<InterestitialsManager>(*f, "InterestitialsManager",
                                         [](InterestitialsManager& m) { m.loadInterestitials(); });
    };
    const auto loadRewardedVideos = [f] {
        onManager<RVManager>(*f, "RVManager", [](RVManager& m) { m.loadRewardedVideoAds(); });
    };
    c.loadAdmobInterstitials = loadInterstitials;
    c.loadMaxInterstitials = loadInterstitials;
    c.loadAdmobRewardedVideos = loadRewardedVideos;
    c.loadMaxRewardedVideos = loadRewardedVideos;
    c.loadAdmobRVInter = [f] {
        onManager<AdmobRVInter>(*f, "AdmobRVInter", [](AdmobRVInter& m) { m.loadAdmobRVInter(); });
    };
    c.showBanner = [f](const std::string& placement, bool collapsible, bool adaptive) {
        const AdmobBanners* admob = AdmobBanners::Instance(f->world());
        const MaxBanners* max = MaxBanners::Instance(f->world());
        f->ShowBanner(placement, admob ? admob->CurrentSimpleBannerSize : snipwell::gma::AdSize::Banner(),
                      admob ? admob->CurrentSimpleBannerPosition : f->admobBannerPosition,
                      max ? max->CurrentSimpleBannerPosition : f->maxBannerPosition, collapsible, adaptive);
    };
    c.showBigBanner = [f](const std::string& placement) {
        const AdmobBanners* admob = AdmobBanners::Instance(f->world());
        const MaxBanners* max = MaxBanners::Instance(f->world());
        f->showBigBanner(placement, admob ? admob->CurrentBigBannerPosition : snipwell::gma::AdPosition::BottomLeft,
                         max ? max->CurrentBigBannerPosition : snipwell::max::AdViewPosition::BottomLeft);
    };
    c.hideBanner = [f] { f->hideBanner(); };
    c.hideBigBanner = [f] { f->hideBigBanner(); };
    c.isInternetAvailable = [f] { return f->isInternetAvailable(); };
    c.storeBannerPositions = [f](snipwell::gma::AdPosition admobPosition, snipwell::max::BannerPosition maxPosition) {
        if (MaxBanners* max = MaxBanners::Instance(f->world())) max->CurrentSimpleBannerPosition = maxPosition;
        if (AdmobBanners* admob = AdmobBanners::Instance(f->world())) {
            admob->CurrentSimpleBannerPosition = admobPosition;
            admob->CurrentSimpleBannerSize = snipwell::gma::AdSize::Banner();
        }
    };
    return c;
}

}  // namespace vantrel
