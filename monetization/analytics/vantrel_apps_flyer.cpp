/*
 * Passes AdMob and MAX ad revenue, conversion callbacks and the messaging token on to the
 * AppsFlyer SDK. Instance() hands out the placed component, or a bare one until awake() registers
 * it. Revenue calls get past canReport() only once initAppsFlyer() has run on a placed bridge;
 * before that they log a line and stop. SDK and messaging events come back through the handoff
 * made in awake(). The SDK is looked up again at each use, and the call is skipped when there is
 * none.
 */
#include "monetization/analytics/vantrel_apps_flyer.h"

#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_state.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/core/layer_host.h"
#include "monetization/core/log_text.h"
#include "services/applovinmax/max_types.h"
#include "services/firebase/firebase_messaging.h"
#include "services/googlemobileads/gma_types.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using snipwell::appsflyer::MediationNetwork;

engine::SceneSingleton<Vantrel_AppsFlyer>& placed() {
    static engine::SceneSingleton<Vantrel_AppsFlyer> instance;
    return instance;
}

// The reset hook is registered once, by the initialiser of the second static. Each process reset
// then destroys the bare instance, so its flags don't carry over into the next run.
std::unique_ptr<Vantrel_AppsFlyer>& bare() {
    static std::unique_ptr<Vantrel_AppsFlyer> instance;
    static const bool registered = [] {
        engine::ProcessState::onReset([] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

snipwell::appsflyer::AppsFlyer* sdk() {
    return snipwell::outsideServices().appsFlyer.get();
}

// Without a facade this is false, so the SDK's debug switches stay off.
bool testMode() {
    LayerHost* facade = LayerHost::current();
    return facade && facade->settings().isTestModeEnabled;
}
}  // namespace

void Vantrel_AppsFlyer::bind(engine::TypeBuilder<Vantrel_AppsFlyer>& t) {
    t.field("AppsFlyerDevKey", &Vantrel_AppsFlyer::AppsFlyerDevKey);
    t.field("ItunesID", &Vantrel_AppsFlyer::ItunesID);
}

// Ask for the bridge each time rather than keeping the reference: awake() destroys the bare
// instance, which would leave a kept reference dangling.
Vantrel_AppsFlyer& Vantrel_AppsFlyer::Instance() {
    if (Vantrel_AppsFlyer* p = placed().get()) return *p;
    auto& b = bare();
    if (!b) b = std::make_unique<Vantrel_AppsFlyer>();
    return *b;
}

void Vantrel_AppsFlyer::awake() {
    // The last bridge to wake takes the place, and the bare one is dropped because Instance() no
    // longer needs it.
    placed() = this;
    bare().reset();
    ObjAddedToScene = true;
    // Must be made here and not in a constructor: it records the current thread as the main one
    // and needs the component's world.
    handoff_ = MainThreadHandoff(*this);
    world().keepAlive(gameObject());
}

// The subscriptions go first so that no event reaches a bridge being destroyed. The place is
// cleared only if this bridge still holds it, as a later one may have taken over.
void Vantrel_AppsFlyer::onDestroy() {
    tokenSubscription_.reset();
    requestSubscription_.reset();
    if (placed().get() == this) placed() = nullptr;
}

void Vantrel_AppsFlyer::log(const std::string& msg) {
    if (LayerHost* facade = LayerHost::current()) facade->log(msg);
}

void Vantrel_AppsFlyer::update() {
    // True means the step is done, despite the name. It is set before the attempt, so a missing
    // SDK is not tried again each frame.
    if (!callbackNotSet) {
        callbackNotSet = true;
        subscribeRequestResponse();
    }
}

void Vantrel_AppsFlyer::subscribeRequestResponse() {
    auto* af = sdk();
    if (!af) return;
    // The SDK may raise this on its own thread; the report runs on the main thread's next frame,
    // and not at all once this bridge is gone.
    const MainThreadHandoff h = handoff_;
    requestSubscription_ = af->OnRequestResponse.subscribe([this, h](const snipwell::appsflyer::RequestEventArgs& r) {
        h.defer([this, r] { AppsFlyerOnRequestResponse(r); });
    });
}

void Vantrel_AppsFlyer::initAppsFlyer(bool firebaseAvailable) {
    // A bare instance ends here, with AppsFlyerInit_Sent still false, so its revenue calls keep
    // being refused.
    if (!ObjAddedToScene) {
        log("AppsFlyer Obj is Not Added to Scene.");
        return;
    }
    callbackNotSet = true;
    if (auto* af = sdk()) {
        af->setIsDebug(testMode());
        af->initSDK(AppsFlyerDevKey, ItunesID, this);
        af->startSDK();
        af->startAdRevenue();
        af->setAdRevenueDebug(testMode());
    }
    if (firebaseAvailable) {
        if (auto* messaging = snipwell::outsideServices().messaging.get()) {
            // Uses run() and not defer(): a token that arrives on the main thread is handled at
            // once, one from another thread is queued.
            const MainThreadHandoff h = handoff_;
            tokenSubscription_ =
                messaging->SubscribeTokenReceived([this, h](const snipwell::firebase::TokenReceivedEventArgs& token) {
                    h.run([this, token] { OnTokenReceived(token); });
                });
        }
    }
    // Set whether or not an SDK was found, which is why the revenue methods still check sdk()
    // after canReport().
    AppsFlyerInit_Sent = true;
}

bool Vantrel_AppsFlyer::canReport() {
    if (AppsFlyerInit_Sent && ObjAddedToScene) return true;
    log("Either AppsFlyer SDK is not Inited or AppsFlyer Vantrel Obj is Not Placed in Scene");
    return false;
}

void Vantrel_AppsFlyer::trackAdmobRevenue(const snipwell::gma::AdValue& adValue) {
    if (!canReport()) return;
    // The currency comes from the ad value itself, whereas the MAX report below names a fixed
    // "USD". The amount goes through admobRevenue() first; MAX's is passed unchanged.
    if (auto* af = sdk())
        af->logAdRevenue("Admob", MediationNetwork::GoogleAdMob, admobRevenue(adValue.Value), adValue.CurrencyCode, {});
}

void Vantrel_AppsFlyer::trackMaxRevenue(const snipwell::max::AdInfo& adInfo) {
    if (!canReport()) return;
    log("START.......AF,Rev," + realText(adInfo.Revenue));
    if (auto* af = sdk())
        af->logAdRevenue(adInfo.NetworkName, MediationNetwork::ApplovinMax, adInfo.Revenue, "USD",
                         {{"ad_unit", adInfo.AdUnitIdentifier}, {"ad_type", adInfo.AdFormat}});
}

void Vantrel_AppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
    if (auto* af = sdk()) {
        af->AFLog("onConversionDataSuccess", conversionData);
        (void)af->CallbackStringToDictionary(conversionData);
    }
}

void Vantrel_AppsFlyer::onConversionDataFail(const std::string& error) {
    if (auto* af = sdk()) af->AFLog("onConversionDataFail", error);
}

void Vantrel_AppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
    if (auto* af = sdk())
        af->AFLog("onAppOpenAttribution: This method was replaced by UDL. This is a fake call.", attributionData);
}

void Vantrel_AppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
    if (auto* af = sdk())
        af->AFLog("onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call.", error);
}

void Vantrel_AppsFlyer::OnTokenReceived(const snipwell::firebase::TokenReceivedEventArgs& token) {
    if (auto* af = sdk()) af->updateServerUninstallToken(token.Token);
}

// Writes to the SDK's log and to the layer's; the second line needs only a facade, not the SDK.
void Vantrel_AppsFlyer::AppsFlyerOnRequestResponse(const snipwell::appsflyer::RequestEventArgs& request) {
    if (auto* af = sdk()) af->AFLog("AppsFlyerOnRequestResponse", " status code " + std::to_string(request.statusCode));
    log("AppsFlyerOnRequestResponse status code " + std::to_string(request.statusCode));
}

}  // namespace vantrel
