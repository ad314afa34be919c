/*
 * Three in-memory services stand behind the analytics, remote configuration and attribution
 * interfaces. Outgoing calls are appended to public lists in the order they arrive, and remote
 * reads are answered from a public map that the test fills. Nothing waits: the remote
 * configuration callbacks run inside the call that receives them, so a whole fetch and activate
 * chain finishes without running a frame. No lock protects the lists or the map.
 */
#pragma once
// Recording stand-ins for the services the analytics side of the layer calls, so tests can check
// exact event names, parameter order and types.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/appsflyer/appsflyer.h"
#include "services/firebase/firebase_analytics.h"
#include "services/firebase/remote_config.h"

namespace monetization_test {

// Parameters stay in a vector rather than a map, so their order and any repeated names survive for
// the test to compare.
struct LoggedEvent {
    std::string name;
    std::vector<snipwell::firebase::Parameter> parameters;
};

class RecordingAnalytics : public snipwell::firebase::FirebaseAnalytics {
public:
    using FirebaseAnalytics::LogEvent;
    // An event without parameters is stored with an empty list, so it looks the same as one logged
    // through the other overload with an empty vector.
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const std::vector<snipwell::firebase::Parameter>& p) override {
        events.push_back({name, p});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}

    // Drops the parameters but keeps order and duplicates, for tests that care only about which
    // events came and in what sequence.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    std::vector<LoggedEvent> events;
};

/// Answers reads from a table of server texts; unknown keys read as empty static values.
class TableRemoteConfig : public snipwell::firebase::FirebaseRemoteConfig {
public:
    // The defaults are discarded, so a later GetValue cannot return them: a key missing from the
    // table reads as empty even if a default was set for it. The callback gets a value-initialised
    // result straight away.
    void SetDefaultsAsync(const snipwell::firebase::Defaults&,
                          std::function<void(const snipwell::firebase::TaskResult&)> onDone) override {
        onDone({});
    }
    void FetchAsync(std::chrono::seconds, std::function<void(const snipwell::firebase::TaskResult&)> onDone) override {
        onDone({});
    }
    void ActivateAsync(std::function<void(const snipwell::firebase::TaskResult&, bool)> onDone) override {
        // Activation always reports true, whether or not the table changed since the last one.
        onDone({}, true);
    }
    // Presence in the table decides the source, not the text: a key stored with an empty string
    // still counts as a remote value. Numbers and booleans are stored as text too, for example "7"
    // or "true", and are converted by whoever reads them.
    snipwell::firebase::ConfigValue GetValue(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return {};
        return {it->second, snipwell::firebase::ValueSource::RemoteValue};
    }
    // Empty even when the table has entries, so code that lists the keys sees none while GetValue
    // still finds them.
    std::vector<std::string> Keys() const override { return {}; }
    snipwell::firebase::ConfigInfo Info() const override { return {}; }

    std::map<std::string, std::string> values;
};

class RecordingAppsFlyer : public snipwell::appsflyer::AppsFlyer {
public:
    // std::to_string turns the flag into a digit, so the recorded line is "setIsDebug 1" or
    // "setIsDebug 0".
    void setIsDebug(bool d) override { calls.push_back("setIsDebug " + std::to_string(d)); }
    void initSDK(const std::string& key, const std::string& id,
                 snipwell::appsflyer::ConversionDataListener* l) override {
        // The listener is noted only when it is not null, which gives for example "initSDK dev-key
        // app-id listener". The pointer is not stored, so conversion data never comes back through
        // this fake.
        calls.push_back("initSDK " + key + " " + id + (l ? " listener" : ""));
    }
    void startSDK() override { calls.push_back("startSDK"); }
    void updateServerUninstallToken(const std::string& t) override { calls.push_back("token " + t); }
    void AFLog(const std::string& tag, const std::string& m) override { calls.push_back("AFLog " + tag + "|" + m); }
    std::map<std::string, std::string> CallbackStringToDictionary(const std::string&) override { return {}; }
    void startAdRevenue() override { calls.push_back("startAdRevenue"); }
    void setAdRevenueDebug(bool d) override { calls.push_back("setAdRevenueDebug " + std::to_string(d)); }
    void logAdRevenue(const std::string& network, snipwell::appsflyer::MediationNetwork mediation, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& extra) override {
        // Revenue goes to its own typed list, so tests can compare the amount as a number. Its
        // order relative to the lines in calls is therefore not recorded.
        revenues.push_back({network, mediation, revenue, currency, extra});
    }

    struct Revenue {
        std::string network;
        snipwell::appsflyer::MediationNetwork mediation;
        double revenue;
        std::string currency;
        std::map<std::string, std::string> extra;
    };
    std::vector<std::string> calls;
    std::vector<Revenue> revenues;
};

}  // namespace monetization_test
