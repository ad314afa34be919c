/*
 * Puts the whole ad layer into a state where an ad can be asked for at once, without waiting for
 * any SDK to start. A scene text supplies the components, a setup lambda plugs the two fake
 * networks into the outside services, and the constructor then writes the facade's fields
 * directly. Tests act through the manager accessors or through the fakes in gma and max, and read
 * the outcome from the shared analytics fake with the counting helpers.
 */
#pragma once
// The facade with every ad manager beside it and both ad networks faked; initialised, online,
// Firebase ready and the interstitial time gap long past.

#include <chrono>
#include <string>
#include <variant>

#include "engine/core/game_object.h"
#include "fake_ad_networks.h"
#include "monetization/ads/admob_banners.h"
#include "monetization/ads/admob_rv_inter.h"
#include "monetization/ads/interestitials_manager.h"
#include "monetization/ads/max_banners.h"
#include "monetization/ads/rv_manager.h"
#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization_world.h"

namespace monetization_test {

// The paths in RVInterObj and NoInternetDialog name the two children below, so renaming a child
// means changing its path too. Every ad unit has its own text, which lets a test tell from an id
// alone which network and format was used.
inline constexpr const char* kAdsScene = R"({"objects": [
  {"name": "Vantrel", "components": [
    {"type": "Vantrel", "SplashSceneName": "Init", "EnableLogs": true, "RVInterObj": "Vantrel/RVInter",
     "NoInternetDialog": "Vantrel/NoInternet", "AdmobInterID": "gma-inter", "AdmobRVideoID": "gma-rv",
     "AdmobRVInterID": "gma-rvinter", "AdmobBannerID": "gma-banner", "AdmobBigBannerID": "gma-big",
     "ApplovoinInterestitialUnitID": "max-inter", "ApplovoinRewardedVideoUnitID": "max-rv",
     "ApplovinBannerUnitID": "max-banner", "ApplovinBigBannerUnitID": "max-mrec"},
    {"type": "Vantrel_AppsFlyer", "AppsFlyerDevKey": "dev-key", "ItunesID": "app-id"},
    {"type": "InterestitialsManager"}, {"type": "RVManager"}, {"type": "AdmobBanners"}, {"type": "MaxBanners"}],
   "children": [{"name": "RVInter", "active": false, "components": [{"type": "AdmobRVInter"}]},
                {"name": "NoInternet", "active": false}]}]})";

class AdsWorld {
public:
    // One flag switches interstitials, rewarded ads and banners together: true selects AdMob,
    // false MAX. The frame runs before the fields are written, so nothing the components do in
    // that first frame can overwrite them.
    explicit AdsWorld(bool admob = false) {
        m.w->frames(1);
        vantrel::Vantrel& f = v();
        f.AdsSDKInitialized = true;
        f.SDKInitCallSent = true;
        f.areIntertitialsAdmob = admob;
        f.areRewardedAdmob = admob;
        f.isBannerAdmob = admob;
        f.adTimerInter = 30;
        f.lastAdShownTime = f.utcNow() - std::chrono::minutes(5);
        m.firebase()._FirebaseOkToUse = true;
        vantrel::Vantrel_AppsFlyer::Instance().initAppsFlyer(true);
    }
    vantrel::Vantrel& v() { return m.facade(); }
    // The accessors from here on dereference the looked-up pointer unchecked, so the scene must
    // keep each of these components.
    vantrel::InterestitialsManager& inter() { return *vantrel::InterestitialsManager::Instance(*m.w->world); }
    vantrel::RVManager& rv() { return *vantrel::RVManager::Instance(*m.w->world); }
    vantrel::AdmobRVInter& rvInter() { return *vantrel::AdmobRVInter::Instance(*m.w->world); }
    vantrel::AdmobBanners& admobBanners() { return *vantrel::AdmobBanners::Instance(*m.w->world); }
    vantrel::MaxBanners& maxBanners() { return *vantrel::MaxBanners::Instance(*m.w->world); }
    /// How many analytics events named `name` were sent with the ad format `format`.
    size_t reports(const std::string& name, const std::string& format) const {
        // Only a text-valued AdFormat counts. The ad_impression event names its parameter
        // ad_format, so it always yields 0 here.
        size_t n = 0;
        for (const auto& e : m.analytics->events) {
            if (e.name != name) continue;
            for (const auto& p : e.parameters) {
                const auto* text = std::get_if<std::string>(&p.Value);
                if (p.Name == "AdFormat" && text && *text == format) ++n;
            }
        }
        return n;
    }
    size_t events(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : m.analytics->events) n += e.name == name;
        return n;
    }

    std::shared_ptr<FakeGoogleMobileAds> gma = std::make_shared<FakeGoogleMobileAds>();
    std::shared_ptr<FakeAppLovinMax> max = std::make_shared<FakeAppLovinMax>();
    // Must stay declared after gma and max: members are built in declaration order, and the lambda
    // reads both pointers through this.
    MonetizationWorld m{kAdsScene, [this](snipwell::OutsideServices& s) {
                            s.googleMobileAds = gma;
                            s.appLovinMax = max;
                        }};
};

}  // namespace monetization_test
