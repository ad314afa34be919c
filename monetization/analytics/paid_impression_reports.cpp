/*
 * Turns one paid ad impression into reports to Firebase, ByteBrew and AppsFlyer, plus a marker
 * event in the first session. The full-screen entry points stamp the facade's state and then call
 * the plain ones, which look up the format's placement and switch on the format. Which services
 * hear of an impression, and in what order, differs per format and network, so each case spells
 * out its own sequence. No state is kept here: placements come from the facade, the session number
 * from FirebaseManager.
 */
#include "monetization/analytics/paid_impression_reports.h"

#include <string>

#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization/core/layer_host.h"
#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"

namespace vantrel {

namespace {
using F = FirebaseManager::AdFormats;
using S = FirebaseManager::AdStatus;

// Null means the format has no marker, and the caller then logs nothing. The switch has no
// default, so a compiler can warn when a format is added; the last return covers values outside
// the enum.
const char* markerOf(F format) {
    switch (format) {
        case F::Banner:
        case F::MedRect:
            return "D0_Banner_Imp";
        case F::Interestitial:
            return "D0_Inter_Imp";
        case F::RewardedVideo:
            return "D0_RV_Imp";
        case F::OpenAd:
            return "D0_OpenAd_Imp";
        case F::RewardedInterestitial:
            return nullptr;
    }
    return nullptr;
}

/// The placement field a format's impression, click and paid reports carry.
std::string placementOf(LayerHost* host, F format) {
    // Without a facade there is no runtime state to read; "default" is also what each placement
    // holds before one is asked for, so both cases report alike.
    if (!host) return "default";
    const AdRuntimeState& state = host->state();
    switch (format) {
        case F::Banner:
            return state.Placeholder_Banner;
        case F::MedRect:
            return state.Placeholder_BigBanner;
        case F::OpenAd:
            return state.Placeholder_OpenAd;
        case F::Interestitial:
            return state.Placeholder_Inter;
        case F::RewardedVideo:
            return state.Placeholder_RV;
        case F::RewardedInterestitial:
            return state.Placeholder_RVInter;
    }
    return "default";
}
}  // namespace

void reportFirstSessionImpression(F format) {
    const char* marker = markerOf(format);
    // Session numbers 0 and 1 both pass, so a number not yet counted up is treated as the first
    // session; 2 and above stop here.
    if (!marker || FirebaseManager::Instance().SDKsessionNumber > 1) return;
    // With no facade the marker still goes out, but to FirebaseManager alone.
    if (LayerHost* host = LayerHost::current())
        host->logEvent(marker);
    else
        FirebaseManager::Instance().logEvent(marker);
}

void reportAdmobPaid(F format, const snipwell::gma::AdValue& adValue) {
    FirebaseManager& fb = FirebaseManager::Instance();
    LayerHost* host = LayerHost::current();
    // Copied once up front, so the reports below carry the same placement even if the facade's
    // state changes while they go out.
    const std::string placement = placementOf(host, format);
    auto& appsFlyer = Vantrel_AppsFlyer::Instance();
    switch (format) {
        case F::Banner:
        case F::MedRect:
        case F::OpenAd:
            appsFlyer.trackAdmobRevenue(adValue);
            reportFirstSessionImpression(format);
            fb.logAdmobData(S::AdPaid, format, placement, &adValue);
            break;
        case F::Interestitial:
            Vantrel_ByteBrew::Instance().trackInterAd(placement, "DefaultAdmobInterID", "Admob");
            reportFirstSessionImpression(format);
            fb.logAdmobData(S::AdPaid, format, placement, &adValue);
            appsFlyer.trackAdmobRevenue(adValue);
            break;
        case F::RewardedVideo:
            reportFirstSessionImpression(format);
            fb.logAdmobData(S::AdPaid, format, placement, &adValue);
            appsFlyer.trackAdmobRevenue(adValue);
            break;
        // No marker call here, since markerOf() gives null for this format. Without a facade the
        // ad unit passed to ByteBrew is an empty string.
        case F::RewardedInterestitial:
            appsFlyer.trackAdmobRevenue(adValue);
            Vantrel_ByteBrew::Instance().trackRVAd(placement, host ? host->settings().AdmobRVInterID : std::string(),
                                                   "Admob");
            fb.logAdmobData(S::AdPaid, format, placement, &adValue);
            break;
    }
}

void reportMaxPaid(F format, const snipwell::max::AdInfo& adInfo) {
    FirebaseManager& fb = FirebaseManager::Instance();
    const std::string placement = placementOf(LayerHost::current(), format);
    auto& appsFlyer = Vantrel_AppsFlyer::Instance();
    // Gates the impression revenue log in each case that sends it. The ad data log is behind it
    // for banners and medium rectangles only; the other formats call it regardless.
    const bool ready = fb.isFirebaseOkToUse();
    switch (format) {
        case F::Banner:
            if (ready) {
                fb.logMaxImpressionRevenue(adInfo);
                fb.logMaxAdData(S::AdPaid, format, placement, &adInfo);
            }
            reportFirstSessionImpression(format);
            appsFlyer.trackMaxRevenue(adInfo);
            break;
        case F::MedRect:
            // The ByteBrew event sits behind the Firebase gate too, so while Firebase is not ready
            // a medium rectangle reaches only AppsFlyer and the marker.
            if (ready) {
                fb.logMaxImpressionRevenue(adInfo);
                Vantrel_ByteBrew::Instance().trackBannerAd(placement, adInfo.AdUnitIdentifier, adInfo.NetworkName);
                fb.logMaxAdData(S::AdPaid, format, placement, &adInfo);
            }
            appsFlyer.trackMaxRevenue(adInfo);
            reportFirstSessionImpression(format);
            break;
        case F::Interestitial:
            if (ready) fb.logMaxImpressionRevenue(adInfo);
            fb.logMaxAdData(S::AdPaid, format, placement, &adInfo);
            Vantrel_ByteBrew::Instance().trackInterAd(placement, adInfo.AdUnitIdentifier, adInfo.NetworkName);
            reportFirstSessionImpression(format);
            appsFlyer.trackMaxRevenue(adInfo);
            break;
        case F::RewardedVideo:
            if (ready) fb.logMaxImpressionRevenue(adInfo);
            appsFlyer.trackMaxRevenue(adInfo);
            reportFirstSessionImpression(format);
            fb.logMaxAdData(S::AdPaid, format, placement, &adInfo);
            break;
        case F::OpenAd:
            if (ready) fb.logMaxImpressionRevenue(adInfo);
            reportFirstSessionImpression(format);
            appsFlyer.trackMaxRevenue(adInfo);
            fb.logMaxAdData(S::AdPaid, format, placement, &adInfo);
            break;
        case F::RewardedInterestitial:
            // MAX serves no rewarded interstitials: rewarded videos stand in for them.
            fb.logMaxAdData(S::AdPaid, format, placement, &adInfo);
            break;
    }
}

// The state is written before the reports, so code they reach already sees the ad as showing.
// Nothing here sets AdShowingAtTheMoment back to false. The placement is read from
// LayerHost::current(), not from the host passed in.
void reportAdmobFullScreenPaid(LayerHost& host, F format, const snipwell::gma::AdValue& adValue) {
    host.state().lastAdShownTime = host.utcNow();
    host.state().AdShowingAtTheMoment = true;
    reportAdmobPaid(format, adValue);
}

void reportMaxFullScreenPaid(LayerHost& host, F format, const snipwell::max::AdInfo& adInfo) {
    host.state().lastAdShownTime = host.utcNow();
    host.state().AdShowingAtTheMoment = true;
    reportMaxPaid(format, adInfo);
    host.log("OnAdRevenuePaidEvent done");
}

}  // namespace vantrel
