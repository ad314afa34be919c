/*
 * Turns a Sandbox into the JSON text of a sandbox file and writes it to disk. saveSandbox() calls
 * sandboxToJson(), which builds an object for each service and moves it into the result;
 * ordered_json keeps keys in the order they are added. The ad networks carry their own steering,
 * while that of the other steered services is looked up by name in the sandbox. Optional settings
 * are written only when set, so a missing key stands for an unset value.
 */
#include "platform/devtools/sandbox_writer.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/atomic_file.h"

namespace snipwell {

namespace {

using nlohmann::ordered_json;

// Adds its keys to an object the caller is building, so they sit beside the service's own
// settings. With no rules, faults is still written as an empty array. The count is what the rule
// has remaining, not a separately kept starting number.
void writeSteering(ordered_json& out, const ServiceSteering& steering) {
    out["thread"] = steering.thread == DeliveryThread::Worker ? "worker" : "main";
    ordered_json faults = ordered_json::array();
    for (const FaultRule& rule : steering.faults)
        faults.push_back({{"callback", rule.callback},
                          {"fault", callbackFaultName(rule.fault)},
                          {"probability", rule.probability},
                          {"count", rule.remaining},
                          {"lateSeconds", rule.lateSeconds}});
    out["faults"] = std::move(faults);
}

/// The steering of a service the sandbox keeps by name; a service never steered has the default.
ServiceSteering steeringOf(const Sandbox& sb, const std::string& service) {
    const auto it = sb.steering.find(service);
    return it == sb.steering.end() ? ServiceSteering{} : it->second;
}

// Serves both a network's defaults and each of its units. The errors are tested for presence, not
// value, so a forced code of 0 is still written.
void writeUnit(ordered_json& out, const AdUnitBehaviour& unit) {
    out["fillRate"] = unit.fillRate;
    out["latency"] = unit.latencySeconds;
    if (unit.forcedError) out["error"] = *unit.forcedError;
    if (unit.forcedShowError) out["showError"] = *unit.forcedShowError;
}

// The defaults go straight into the network's object, while the units sit under their ids in a
// nested one. Each unit is written with its own full values, not as a difference from the
// defaults.
ordered_json adNetwork(const AdNetworkSandbox& net) {
    ordered_json out = ordered_json::object();
    writeUnit(out, net.defaults);
    out["initLatency"] = net.initLatencySeconds;
    out["bannerRefreshSeconds"] = net.bannerRefreshSeconds;
    out["showSeconds"] = net.showSeconds;
    out["userEarnsReward"] = net.userEarnsReward;
    out["clickRate"] = net.clickRate;
    out["paidMicros"] = net.paidMicros;
    out["currency"] = net.currencyCode;
    out["precision"] = net.precision;
    out["revenue"] = net.revenueUsd;
    out["networkName"] = net.networkName;
    writeSteering(out, net.steering);
    ordered_json units = ordered_json::object();
    for (const auto& [id, unit] : net.units) {
        ordered_json u = ordered_json::object();
        writeUnit(u, unit);
        units[id] = std::move(u);
    }
    out["units"] = std::move(units);
    return out;
}

}  // namespace

ordered_json sandboxToJson(const Sandbox& sb) {
    ordered_json j = ordered_json::object();
    // JSON has no comment syntax, so the note is an ordinary key; added first, it heads the file.
    j["$comment"] = "Written by the sandbox panel; load it with snipwell --sandbox FILE.";
    j["offline"] = sb.offline;
    ordered_json device{{"appVersion", sb.device.appVersion},
                        {"appBuild", sb.device.appBuild},
                        {"platform", sb.device.platform},
                        {"language", sb.device.language}};
    if (!sb.device.orientation.empty()) device["orientation"] = sb.device.orientation;
    j["device"] = std::move(device);
    // The changes start as an explicit array, so a sandbox without any writes [] and not null.
    ordered_json reachability{{"initial", sb.reachability.initial}, {"changes", ordered_json::array()}};
    for (const ReachabilityChange& c : sb.reachability.changes)
        reachability["changes"].push_back({{"at", c.atSeconds}, {"to", c.to}});
    j["reachability"] = std::move(reachability);
    j["admob"] = adNetwork(sb.admob);
    j["max"] = adNetwork(sb.max);

    ordered_json consent{{"status", sb.consent.status},
                         {"geography", sb.consent.geography},
                         {"userDeclines", sb.consent.userDeclines},
                         {"latency", sb.consent.latencySeconds}};
    if (sb.consent.updateError) consent["updateError"] = *sb.consent.updateError;
    if (sb.consent.formError) consent["formError"] = *sb.consent.formError;
    // The name must match the key in the steering map. A wrong one raises no error: steeringOf()
    // returns the default, and the service's real faults would be lost from the file.
    writeSteering(consent, steeringOf(sb, "consent"));
    j["consent"] = std::move(consent);

    ordered_json firebase{{"dependencyStatus", sb.firebase.dependencyStatus}, {"latency", sb.firebase.latencySeconds}};
    writeSteering(firebase, steeringOf(sb, "firebase"));
    j["firebase"] = std::move(firebase);

    ordered_json analytics{{"uploadIntervalSeconds", sb.analytics.uploadIntervalSeconds},
                           {"uploadFails", sb.analytics.uploadFails}};
    writeSteering(analytics, steeringOf(sb, "analytics"));
    j["analytics"] = std::move(analytics);

    ordered_json remote{{"latency", sb.remoteConfig.latencySeconds},
                        {"fetchFails", sb.remoteConfig.fetchFails},
                        {"activateFails", sb.remoteConfig.activateFails},
                        {"throttleAfter", sb.remoteConfig.throttleAfter},
                        {"throttleWindowSeconds", sb.remoteConfig.throttleWindowSeconds}};
    // A relative path is resolved against the working directory at the time of saving, so the file
    // can be loaded from another directory and still name the same template.
    if (!sb.remoteConfig.templateFile.empty())
        remote["template"] = std::filesystem::absolute(sb.remoteConfig.templateFile).string();
    // The steering name is all lower case, unlike the section's key.
    writeSteering(remote, steeringOf(sb, "remoteconfig"));
    j["remoteConfig"] = std::move(remote);

    ordered_json messaging{
        {"token", sb.messaging.token}, {"latency", sb.messaging.latencySeconds}, {"noToken", sb.messaging.noToken}};
    writeSteering(messaging, steeringOf(sb, "messaging"));
    j["messaging"] = std::move(messaging);

    ordered_json appsflyer{{"latency", sb.appsFlyer.latencySeconds},
                           {"launchStatusCode", sb.appsFlyer.launchStatusCode},
                           {"conversionFails", sb.appsFlyer.conversionFails}};
    // Parsed with exceptions off: text that is not JSON gives a discarded value, which is_object()
    // turns down just as it does an array such as [1], and the key is left out. An object is
    // nested as JSON, not written as a quoted string.
    const ordered_json conversion = ordered_json::parse(sb.appsFlyer.conversionData, nullptr, false);
    if (conversion.is_object()) appsflyer["conversionData"] = conversion;
    writeSteering(appsflyer, steeringOf(sb, "appsflyer"));
    j["appsflyer"] = std::move(appsflyer);

    j["bytebrew"] = {{"initLatency", sb.byteBrew.initLatencySeconds}, {"initFails", sb.byteBrew.initFails}};

    ordered_json review{{"requestError", sb.review.requestError},
                        {"launchError", sb.review.launchError},
                        {"latency", sb.review.latencySeconds}};
    writeSteering(review, steeringOf(sb, "review"));
    j["review"] = std::move(review);

    const UpdateSandbox& u = sb.update;
    ordered_json update{
        {"available", u.available},     {"versionCode", u.versionCode},    {"priority", u.priority},
        {"checkError", u.checkError},   {"startError", u.startError},      {"completeError", u.completeError},
        {"userAccepts", u.userAccepts}, {"latency", u.latencySeconds},     {"downloadSeconds", u.downloadSeconds},
        {"totalBytes", u.totalBytes},   {"downloadFails", u.downloadFails}};
    // Tested for presence, so 0 days is written too.
    if (u.stalenessDays) update["stalenessDays"] = *u.stalenessDays;
    writeSteering(update, steeringOf(sb, "update"));
    j["update"] = std::move(update);

    ordered_json notifications{{"permission", sb.notifications.permission},
                               {"latency", sb.notifications.latencySeconds},
                               {"failures", ordered_json::object()}};
    // Each call's name becomes a key with its message as the value; with no failures the object
    // made above stays {}.
    for (const auto& [call, message] : sb.notifications.failures) notifications["failures"][call] = message;
    // This section's steering is kept under another name than the section's own.
    writeSteering(notifications, steeringOf(sb, "permissions"));
    j["notifications"] = std::move(notifications);

    j["androidClasses"] = sb.androidClasses;
    return j;
}

bool saveSandbox(const std::filesystem::path& file, const Sandbox& sandbox, std::string& error) {
    // The whole text is built in memory before the file is touched. It is indented by two spaces
    // and ends with a newline.
    return engine::replaceFileAtomically(file, sandboxToJson(sandbox).dump(2) + "\n", {}, error);
}

}  // namespace snipwell
