#pragma once
// AppsFlyer as the layer calls it: start with a dev key and app id, debug mode, the conversion-data
// listener, the request-response event, ad-revenue logging with the mediation network, and the
// uninstall token. Callbacks arrive on the main thread at the frame's service point.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "services/common/sdk_event.h"

namespace snipwell::appsflyer {

/// The conversion-data listener (IAppsFlyerConversionData), in the SDK's slot order.
class ConversionDataListener {
public:
    virtual ~ConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The ad-revenue module's mediation networks (AppsFlyerAdRevenueMediationNetworkType).
enum class MediationNetwork {
    GoogleAdMob = 1,
    IronSource = 2,
    ApplovinMax = 3,
    Fyber = 4,
    Appodeal = 5,
    Admost = 6,
    Topon = 7,
    Tradplus = 8,
    Yandex = 9,
    ChartBoost = 10,
    Unity = 11,
    ToponPte = 12,
    Custom = 13,
    DirectMonetization = 14,
};
std::string_view mediationNetworkName(MediationNetwork n);

/// What the SDK raises after each request to its servers.
struct RequestEventArgs {
    /// "launch" (the start request), "inapp" (an event) or "adrevenue".
    std::string request;
    int statusCode = 0;
    std::string errorDescription;
};

class AppsFlyer {
public:
    virtual ~AppsFlyer() = default;

    virtual void setIsDebug(bool debug) = 0;
    /// `listener` may be null; it must outlive the SDK's use (the layer's surviving component).
    virtual void initSDK(const std::string& devKey, const std::string& appId, ConversionDataListener* listener) = 0;
    virtual void startSDK() = 0;
    virtual void updateServerUninstallToken(const std::string& token) = 0;
    /// AppsFlyer's own log line (AppsFlyer.AFLog).
    virtual void AFLog(const std::string& tag, const std::string& message) = 0;
    /// AppsFlyer.CallbackStringToDictionary: a JSON object's top level as texts; empty when not one.
    virtual std::map<std::string, std::string> CallbackStringToDictionary(const std::string& json) = 0;
    SdkEvent<const RequestEventArgs&> OnRequestResponse;

    // The ad-revenue module.
    virtual void startAdRevenue() = 0;
    virtual void setAdRevenueDebug(bool debug) = 0;
    virtual void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                              double eventRevenue, const std::string& revenueCurrency,
                              const std::map<std::string, std::string>& additionalParameters) = 0;
};

}  // namespace snipwell::appsflyer
