#pragma once
// The AdMob banner strip and big banner (medium rectangle): at most one of each on screen. A hide
// requested while a load is under way wins over the load that arrives after it. Network callbacks
// may arrive on an SDK thread; their handling is handed to the main thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "monetization/ads/ad_format_manager.h"
#include "services/googlemobileads/gma_types.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace snipwell::gma {
class BannerView;
}

namespace vantrel {

class AdmobBanners : public AdFormatManager<AdmobBanners> {
public:
    static void bind(engine::TypeBuilder<AdmobBanners>& t);

    std::shared_ptr<snipwell::gma::BannerView> SimplebannerView;
    std::shared_ptr<snipwell::gma::BannerView> BigBannerView;
    snipwell::gma::AdRequest SimpleBannerRequest;
    snipwell::gma::AdRequest BigBannerRequest;
    snipwell::gma::AdSize CurrentSimpleBannerSize = snipwell::gma::AdSize::Banner();
    snipwell::gma::AdPosition CurrentSimpleBannerPosition = snipwell::gma::AdPosition::Top;
    snipwell::gma::AdPosition CurrentBigBannerPosition = snipwell::gma::AdPosition::BottomLeft;

    /// The banner's show entry point.
    void ShowBanner(snipwell::gma::AdSize adSize, snipwell::gma::AdPosition bannerPosition,
                    bool CanBannerBeCollapseAble, bool CanBannerBeAdaptive);
    void hideBanner();
    /// The big banner's show entry point.
    void showBigBanner(snipwell::gma::AdPosition bigBannerPosition);
    void hideBigBanner();

    void SimpleHandleOnAdLoaded();
    void SimpleHandleOnAdFailedToLoad(const snipwell::gma::LoadAdError& error);
    void SimpleHandleOnAdOpened();
    void SimpleHandleOnAdClosed();
    void BigHandleOnAdLoaded();
    void BigHandleOnAdFailedToLoad(const snipwell::gma::LoadAdError& error);
    void BigHandleOnAdOpened();
    void BigHandleOnAdClosed();
    void onBannerAdPaid(const snipwell::gma::AdValue& value);
    void onBigBannerAdPaid(const snipwell::gma::AdValue& value);

protected:
    void onDestroy() override;

private:
    void loaded(bool big);
    void clicked(bool big);
    void subscribe(snipwell::gma::BannerView& view, bool big);

    std::vector<engine::Connection> simpleConnections_;
    std::vector<engine::Connection> bigConnections_;
};

}  // namespace vantrel
