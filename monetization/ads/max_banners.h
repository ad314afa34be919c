#pragma once
// The MAX banner strip and big banner (MRec). Its handlers are subscribed on the first frame
// whatever the network switch says; a hide requested while a load is under way wins over the
// load that arrives after it. Network callbacks may arrive on an SDK thread; their handling is
// handed to the main thread.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "monetization/ads/ad_format_manager.h"
#include "services/applovinmax/max_types.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vantrel {

class MaxBanners : public AdFormatManager<MaxBanners> {
public:
    static void bind(engine::TypeBuilder<MaxBanners>& t);

    snipwell::max::BannerPosition CurrentSimpleBannerPosition = snipwell::max::BannerPosition::TopCenter;
    snipwell::max::AdViewPosition CurrentBigBannerPosition = snipwell::max::AdViewPosition::BottomLeft;
    bool isBannerOverridden = false;

    /// The banner's show entry point; before the ad SDKs are up it is remembered for later.
    void ShowBanner(snipwell::max::BannerPosition bannerPosition, bool canBannerBeAdaptive);
    void hideBanner();
    /// The big banner's show entry point; dropped before the ad SDKs are up.
    void showBigBanner(snipwell::max::AdViewPosition bigBannerPosition);
    void hideBigBanner();

    void SimpleHandleOnAdLoaded(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void SimpleHandleOnAdFailedToLoad(const std::string& adUnitId, const snipwell::max::ErrorInfo& error);
    void onBannerClicked(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void BigHandleOnAdLoaded(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void BigHandleOnAdFailedToLoad(const std::string& adUnitId, const snipwell::max::ErrorInfo& error);
    void onBigBannerClicked(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void OnAdRevenuePaidEventBanner(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void OnAdRevenuePaidEventBigBanner(const std::string& adUnitId, const snipwell::max::AdInfo& info);

protected:
    void start() override;
    void onDestroy() override;

private:
    void loaded(bool big, const snipwell::max::AdInfo& info);
    void clicked(bool big, const snipwell::max::AdInfo& info);

    std::vector<engine::Connection> connections_;
};

}  // namespace vantrel
