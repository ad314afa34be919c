#pragma once
// A stand-in for AppsFlyer: start with the dev key and app id (a missing key fails the launch
// request with 403 as the service answers), debug mode, the conversion-data callback after the
// launch request (or its failure), the request-response event with a status code for the launch
// and for each ad-revenue report, ad revenue with its mediation network, and the uninstall token.

#include <map>
#include <memory>
#include <string>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/appsflyer/appsflyer.h"

namespace snipwell {

class SimulatedAppsFlyer : public appsflyer::AppsFlyer, public SimulatedService {
public:
    SimulatedAppsFlyer(std::shared_ptr<ServiceRuntime> runtime, AppsFlyerSandbox settings,
                       std::function<bool()> online = {})
        : SimulatedService(std::move(runtime), "appsflyer"),
          settings_(std::move(settings)),
          online_(std::move(online)) {}

    void setIsDebug(bool debug) override;
    void initSDK(const std::string& devKey, const std::string& appId,
                 appsflyer::ConversionDataListener* listener) override;
    void startSDK() override;
    void updateServerUninstallToken(const std::string& token) override;
    void AFLog(const std::string& tag, const std::string& message) override;
    std::map<std::string, std::string> CallbackStringToDictionary(const std::string& json) override;
    void startAdRevenue() override;
    void setAdRevenueDebug(bool debug) override;
    void logAdRevenue(const std::string& monetizationNetwork, appsflyer::MediationNetwork mediationNetwork,
                      double eventRevenue, const std::string& revenueCurrency,
                      const std::map<std::string, std::string>& additionalParameters) override;

    bool started() const { return started_; }
    const std::string& uninstallToken() const { return uninstallToken_; }

private:
    void respond(const std::string& request, int statusCode, double delay);

    AppsFlyerSandbox settings_;
    std::function<bool()> online_;
    std::string devKey_;
    std::string appId_;
    appsflyer::ConversionDataListener* listener_ = nullptr;
    bool initialised_ = false;
    bool started_ = false;
    bool adRevenueStarted_ = false;
    std::string uninstallToken_;
};

}  // namespace snipwell
