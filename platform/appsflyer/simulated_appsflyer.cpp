/*
 * Answers the game's AppsFlyer calls without a real service, recording them and inventing each
 * request's status code. initSDK has to come before startSDK, and ad revenue is accepted only
 * after both startSDK and startAdRevenue. The launch and the revenue reports share respond, which
 * raises OnRequestResponse after the sandbox's latency; the launch then also brings the listener
 * its conversion data or an error. Status 403 means an empty dev key and 0 means no network.
 */
#include "platform/appsflyer/simulated_appsflyer.h"

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/base/json_limits.h"
#include "engine/base/read_file.h"

namespace snipwell {

void SimulatedAppsFlyer::setIsDebug(bool debug) {
    record("setIsDebug", {{"debug", debug}}, "set");
}
void SimulatedAppsFlyer::setAdRevenueDebug(bool debug) {
    record("AdRevenue.setIsDebug", {{"debug", debug}}, "set");
}

void SimulatedAppsFlyer::initSDK(const std::string& devKey, const std::string& appId,
                                 appsflyer::ConversionDataListener* listener) {
    devKey_ = devKey;
    appId_ = appId;
    listener_ = listener;
    initialised_ = true;
    // The dev key is a credential: the log says only whether one was given.
    record("initSDK",
           {{"devKey", devKey.empty() ? "(none)" : "(set)"}, {"appId", appId}, {"listener", listener != nullptr}},
           "initialised");
}

void SimulatedAppsFlyer::startSDK() {
    // Leaving here keeps started_ false, so later ad revenue reports are dropped too.
    if (!initialised_) {
        record("startSDK", {}, "ignored: initSDK was not called");
        return;
    }
    // A repeated start is not refused: it sends the launch request and the conversion callback
    // again, and only the logged result differs.
    const bool again = started_;
    started_ = true;
    record("startSDK", {}, again ? "started again" : "started");
    const bool online = !online_ || online_();
    // The key is checked before the network, so an empty key gives 403 even offline. The sandbox's
    // own status counts only with a key and a connection.
    const int status = devKey_.empty() ? 403 : online ? settings_.launchStatusCode : 0;
    respond("launch", status, settings_.latencySeconds);
    if (!listener_) return;
    // A launch that did not get 200 can't yield conversion data, whatever conversionFails says. A
    // sandbox status of 500 leads to onConversionDataFail with "Request failed with status 500".
    const bool fails = settings_.conversionFails || status != 200;
    const std::string data = settings_.conversionData;
    const std::string error = status == 0 ? "No network" : "Request failed with status " + std::to_string(status);
    // The extra 0.2 seconds schedules the callback behind the launch response: with a latency of
    // 0.5, the response is due at 0.5 and the conversion data at 0.7. The strings are captured by
    // copy because this function has returned by then.
    after(settings_.latencySeconds + 0.2, [this, fails, data, error] {
        // The listener is the layer's surviving component; it is read only on the main thread.
        appsflyer::ConversionDataListener* l = listener_;
        if (fails)
            deliver(
                "onConversionDataFail", {{"error", error}}, [l, error] { l->onConversionDataFail(error); }, false);
        else
            deliver(
                "onConversionDataSuccess", {{"conversionData", data}}, [l, data] { l->onConversionDataSuccess(data); },
                false);
    });
}

void SimulatedAppsFlyer::respond(const std::string& request, int statusCode, double delay) {
    after(delay, [this, request, statusCode] {
        // The arguments are built as a value and copied into the event's closure, since delivery
        // may come after this timer callback has ended.
        const appsflyer::RequestEventArgs args{request, statusCode, statusCode == 200 ? "" : "request failed"};
        deliver(
            "OnRequestResponse", {{"request", request}, {"statusCode", statusCode}},
            [this, args] { OnRequestResponse.raise(args); }, false);
    });
}

void SimulatedAppsFlyer::updateServerUninstallToken(const std::string& token) {
    // The token is kept in either case; started_ only chooses the wording in the log.
    uninstallToken_ = token;
    record("updateServerUninstallToken", {{"token", token}}, started_ ? "sent" : "stored until start");
}

void SimulatedAppsFlyer::AFLog(const std::string& tag, const std::string& message) {
    runtime_->console().info("AppsFlyer_Unity_v6: " + tag + " " + message);
    record("AFLog", {{"tag", tag}, {"message", message}}, "logged");
}

std::map<std::string, std::string> SimulatedAppsFlyer::CallbackStringToDictionary(const std::string& json) {
    std::map<std::string, std::string> out;
    // Nested values are written out again, which recurses once per level.
    if (engine::checkJsonLimits(json, engine::file_limits::kJsonDepth)) return out;
    // Exceptions are switched off, so malformed text gives a discarded value, which is not an
    // object and ends as an empty map, just like an array or a bare number.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return out;
    // Strings lose their quotes and other values stay JSON text: {"a":"x","b":1,"c":{"d":true}}
    // gives x, 1 and {"d":true}.
    for (const auto& [k, v] : j.items()) out[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return out;
}

void SimulatedAppsFlyer::startAdRevenue() {
    adRevenueStarted_ = true;
    record("AdRevenue.start", {}, "started");
}

void SimulatedAppsFlyer::logAdRevenue(const std::string& monetizationNetwork,
                                      appsflyer::MediationNetwork mediationNetwork, double eventRevenue,
                                      const std::string& revenueCurrency,
                                      const std::map<std::string, std::string>& additionalParameters) {
    Params p{{"monetizationNetwork", monetizationNetwork},
             {"mediationNetwork", std::string(appsflyer::mediationNetworkName(mediationNetwork))},
             {"mediationNetworkValue", static_cast<int>(mediationNetwork)},
             {"eventRevenue", eventRevenue},
             {"revenueCurrency", revenueCurrency},
             {"additionalParameters", additionalParameters}};
    // A dropped report makes no request, so no OnRequestResponse follows it.
    if (!started_ || !adRevenueStarted_) {
        record("AdRevenue.logAdRevenue", p, "dropped: SDK not started");
        return;
    }
    const bool online = !online_ || online_();
    // The sandbox's launch status plays no part here: with a key and a connection the report gets
    // 200.
    const int status = devKey_.empty() ? 403 : online ? 200 : 0;
    record("AdRevenue.logAdRevenue", p,
           status == 200 ? "sent"
           : status == 0 ? "queued: offline"
                         : "rejected: no dev key");
    respond("adrevenue", status, settings_.latencySeconds);
}

}  // namespace snipwell
