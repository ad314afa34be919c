/*
 * Turns one event-log record into the ad steps it stands for, for the services "max" and "admob".
 * readAdEvents is the way in: it picks a reader by service and kind, so a call can only become a
 * request, while a delivered callback becomes one of the later steps. The readers look names up,
 * case-sensitively, in fixed tables and answer nullopt for what they don't know, which ends as an
 * empty list and not as an error. No state is carried from one record to the next.
 */
#include "platform/report/ad_event.h"

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace snipwell::report {

namespace {

using nlohmann::json;

bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool endsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

/// A parameter written out as compact JSON, read back; null when absent or not JSON.
json object(const EventRecord& r, std::string_view key) {
    const EventField* f = r.parameter(key);
    if (!f) return nullptr;
    // With exceptions off, bad text yields a discarded value, which fails is_object() just as an
    // array or a bare number does, so callers need only test for an object.
    json j = json::parse(f->shown, nullptr, false);
    return j.is_object() ? j : json(nullptr);
}

std::string errorText(const EventRecord& r) {
    const json e = object(r, "error");
    if (!e.is_object()) return "unknown error";
    // The code is written back as JSON, so a number stays bare and a string would keep its quotes:
    // {"code":3,"message":"No fill"} gives "3 No fill". A missing code becomes "?".
    std::string text = e.contains("code") ? e["code"].dump() : "?";
    if (e.contains("message") && e["message"].is_string()) text += " " + e["message"].get<std::string>();
    return text;
}

double number(const json& j, const char* key) {
    // The checks come first because [] on a const json needs the key to exist. A missing object,
    // key or number therefore counts as 0.
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return 0.0;
    return j[key].get<double>();
}

std::optional<std::string> maxFormat(std::string_view prefix) {
    if (prefix == "INTER") return "Interstitial";
    if (prefix == "REWARDED") return "Rewarded";
    if (prefix == "APPOPEN") return "App open";
    if (prefix == "Banner") return "Banner";
    if (prefix == "MRec") return "MRec";
    return std::nullopt;
}

std::optional<std::string> admobFormat(std::string_view kind) {
    if (kind == "InterstitialAd") return "Interstitial";
    if (kind == "RewardedAd") return "Rewarded";
    if (kind == "RewardedInterstitialAd") return "Rewarded interstitial";
    if (kind == "AppOpenAd") return "App open";
    if (kind == "BannerView") return "Banner";
    return std::nullopt;
}

std::optional<AdEvent> maxCall(const std::string& event, const std::string& outcome) {
    // The keys are views of string literals, which live as long as the program, so the static map
    // can't be left with dangling keys.
    static const std::map<std::string_view, const char*> loads = {{"LoadInterstitial", "Interstitial"},
                                                                  {"LoadRewardedAd", "Rewarded"},
                                                                  {"LoadAppOpenAd", "App open"},
                                                                  {"CreateBanner", "Banner"},
                                                                  {"CreateMRec", "MRec"},
                                                                  {"Banner.Refresh", "Banner"},
                                                                  {"MRec.Refresh", "MRec"}};
    const auto it = loads.find(event);
    if (it == loads.end()) return std::nullopt;
    // Any other outcome of a listed call is dropped, so it isn't counted as a request.
    if (outcome != "requested" && outcome != "created" && outcome != "recreated") return std::nullopt;
    return AdEvent{"MAX", it->second, AdStep::Requested, {}, 0.0};
}

using Steps = std::map<std::string_view, AdStep>;

/// The callback `what` as the step `steps` names for it; a failure carries its error.
std::optional<AdEvent> callbackStep(const EventRecord& r, const char* network, const std::string& format,
                                    std::string_view what, const Steps& steps) {
    const auto it = steps.find(what);
    if (it == steps.end()) return std::nullopt;
    AdEvent e{network, format, it->second, {}, 0.0};
    if (e.step == AdStep::LoadFailed || e.step == AdStep::ShowFailed) e.error = errorText(r);
    return e;
}

/// "Prefix.What" cut at its first dot; empty parts when there is none.
std::pair<std::string_view, std::string_view> split(std::string_view event) {
    const size_t dot = event.find('.');
    if (dot == std::string_view::npos) return {};
    return {event.substr(0, dot), event.substr(dot + 1)};
}

std::optional<AdEvent> maxCallback(const EventRecord& r, const std::string& event) {
    static const Steps steps = {
        {"OnAdLoadedEvent", AdStep::Filled},           {"OnAdLoadFailedEvent", AdStep::LoadFailed},
        {"OnAdDisplayedEvent", AdStep::Shown},         {"OnAdHiddenEvent", AdStep::Closed},
        {"OnAdReceivedRewardEvent", AdStep::Rewarded}, {"OnAdDisplayFailedEvent", AdStep::ShowFailed},
        {"OnAdRevenuePaidEvent", AdStep::Paid}};
    const auto [prefix, what] = split(event);
    const auto format = maxFormat(prefix);
    if (!format) return std::nullopt;
    auto e = callbackStep(r, "MAX", *format, what, steps);
    // MAX revenue is taken as logged, with no scaling, unlike AdMob's.
    if (e && e->step == AdStep::Paid) e->revenue = number(object(r, "adInfo"), "revenue");
    return e;
}

std::optional<AdEvent> admobCall(const std::string& event, const std::string& outcome) {
    if (outcome != "requested") return std::nullopt;
    // Banner calls carry their kind before the dot and don't start with "Load", so they must be
    // matched before the prefix test below.
    if (event == "BannerView.LoadAd" || event == "BannerView.Refresh")
        return AdEvent{"AdMob", "Banner", AdStep::Requested, {}, 0.0};
    if (!startsWith(event, "Load")) return std::nullopt;
    // Cutting the 4 letters of "Load" leaves the kind: "LoadRewardedAd" becomes "RewardedAd".
    const auto format = admobFormat(std::string_view(event).substr(4));
    if (!format) return std::nullopt;
    return AdEvent{"AdMob", *format, AdStep::Requested, {}, 0.0};
}

std::optional<AdEvent> admobCallback(const EventRecord& r, const std::string& event) {
    // A full-screen ad's load answers as "LoadKind.onLoaded", with an error when it failed.
    if (startsWith(event, "Load") && endsWith(event, ".onLoaded")) {
        // 4 is the length of "Load" and 9 that of ".onLoaded": "LoadRewardedAd.onLoaded" has 23
        // characters, leaving the 10 of "RewardedAd". The two can't overlap, so the subtraction
        // never goes below zero.
        const auto format = admobFormat(std::string_view(event).substr(4, event.size() - 4 - 9));
        if (!format) return std::nullopt;
        // The presence of the parameter alone marks the failure; if its text can't be read, the
        // step is still a failed load with "unknown error".
        if (r.parameter("error")) return AdEvent{"AdMob", *format, AdStep::LoadFailed, errorText(r), 0.0};
        return AdEvent{"AdMob", *format, AdStep::Filled, {}, 0.0};
    }
    static const Steps banner = {{"OnBannerAdLoaded", AdStep::Filled},
                                 {"OnBannerAdLoadFailed", AdStep::LoadFailed},
                                 {"OnAdImpressionRecorded", AdStep::Shown},
                                 {"OnAdPaid", AdStep::Paid}};
    // Full-screen ads count as shown when their content opens. An impression callback has no entry
    // here, so it can't count the same showing twice.
    static const Steps fullScreen = {{"OnAdFullScreenContentOpened", AdStep::Shown},
                                     {"OnAdFullScreenContentClosed", AdStep::Closed},
                                     {"OnUserEarnedReward", AdStep::Rewarded},
                                     {"OnAdFullScreenContentFailed", AdStep::ShowFailed},
                                     {"OnAdPaid", AdStep::Paid}};
    const auto [prefix, what] = split(event);
    const auto format = admobFormat(prefix);
    if (!format) return std::nullopt;
    auto e = callbackStep(r, "AdMob", *format, what, *format == "Banner" ? banner : fullScreen);
    // AdMob pays in millionths of the currency unit.
    if (e && e->step == AdStep::Paid) e->revenue = number(object(r, "adValue"), "valueMicros") / 1e6;
    return e;
}

}  // namespace

// The names must stay in AdStep order, since the step's value is the index and isn't
// range-checked. A step added without a name would give a null pointer.
const char* adStepName(AdStep step) {
    static constexpr const char* names[kAdSteps] = {"requested", "filled",      "shown",       "closed",
                                                    "rewarded",  "load failed", "show failed", "paid"};
    return names[static_cast<size_t>(step)];
}

bool reachedTheGame(const std::string& outcome) {
    return startsWith(outcome, "delivered");
}

std::vector<AdEvent> readAdEvents(const EventRecord& record) {
    const std::string service = record.text("service");
    // Past this point the service is one of the two, so the choices below can treat "not max" as
    // AdMob.
    if (service != "max" && service != "admob") return {};
    const std::string kind = record.text("kind");
    const std::string event = record.text("event");
    const std::string outcome = record.text("outcome");
    std::optional<AdEvent> e;
    if (kind == "call") {
        e = service == "max" ? maxCall(event, outcome) : admobCall(event, outcome);
    } else if (kind == "callback" && reachedTheGame(outcome)) {
        e = service == "max" ? maxCallback(record, event) : admobCallback(record, event);
    }
    if (!e) return {};
    std::vector<AdEvent> steps{*e};
    if (e->network == "MAX" && e->step == AdStep::Paid && (e->format == "Banner" || e->format == "MRec")) {
        // The copy's revenue is cleared so that a sum over the steps counts the money once: a
        // banner paid 0.002 gives Paid with 0.002, then Shown with 0.
        steps.push_back(*e);
        steps.back().step = AdStep::Shown;
        steps.back().revenue = 0.0;
    }
    return steps;
}

}  // namespace snipwell::report
