#pragma once
// The layer's bridge to AppsFlyer: the SDK start, ad revenue of both networks, the attribution
// callbacks, the request-response report and the uninstall token. It lives on a surviving object
// of the start-up scene; a bare instance (reached before one is placed) belongs to no object and
// refuses to report.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "monetization/core/main_thread_handoff.h"
#include "services/appsflyer/appsflyer.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace snipwell::gma {
struct AdValue;
}
namespace snipwell::max {
struct AdInfo;
}
namespace snipwell::firebase {
struct TokenReceivedEventArgs;
}

namespace vantrel {

class Vantrel_AppsFlyer : public engine::Component, public snipwell::appsflyer::ConversionDataListener {
public:
    /// Scene fields: AppsFlyerDevKey, ItunesID.
    static void bind(engine::TypeBuilder<Vantrel_AppsFlyer>& t);

    /// The placed bridge, else a bare one made on first use.
    static Vantrel_AppsFlyer& Instance();

    bool AppsFlyerInit_Sent = false;
    std::string AppsFlyerDevKey;
    std::string ItunesID;
    bool ObjAddedToScene = false;
    bool callbackNotSet = false;

    void initAppsFlyer(bool firebaseAvailable);
    void trackAdmobRevenue(const snipwell::gma::AdValue& adValue);
    void trackMaxRevenue(const snipwell::max::AdInfo& adInfo);

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void OnTokenReceived(const snipwell::firebase::TokenReceivedEventArgs& token);
    void AppsFlyerOnRequestResponse(const snipwell::appsflyer::RequestEventArgs& request);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void log(const std::string& msg);
    bool canReport();
    void subscribeRequestResponse();

    MainThreadHandoff handoff_;
    engine::Connection tokenSubscription_;
    engine::Connection requestSubscription_;
};

}  // namespace vantrel
