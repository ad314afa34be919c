// What the game really sends to analytics, read from the event log of whole runs (the game from
// a fresh install through its five levels, online and offline, and the ads demo): every event and
// parameter name passes the analytics service's naming rules, which the real service would
// otherwise apply by dropping the event, and every event is one of the catalogue's, with the
// catalogue's parameters in order.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "platform/firebase/simulated_analytics.h"
#include "support/test_world.h"

namespace {

using nlohmann::ordered_json;
using Parameters = std::vector<std::string>;

const Parameters kAdReport = {"Placeholder", "LevelNo", "AdSource",  "AdPlatform", "AdUnitName",
                              "Currency",    "Revenue", "LevelType", "AdFormat"};
const Parameters kProgression = {"LevelType", "LevelNo", "LevelFailReason"};

// The analytics events and their parameters, in the order they are sent.
const std::map<std::string, Parameters> kFirebaseCatalogue = {
    {"AdRequest", kAdReport},
    {"AdImpression", kAdReport},
    {"AdClick", kAdReport},
    {"AdPaid", kAdReport},
    {"ad_impression", {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}},
    {"D0_Banner_Imp", {}},
    {"D0_Inter_Imp", {}},
    {"D0_RV_Imp", {}},
    {"D0_OpenAd_Imp", {}},
    {"LevelStart", kProgression},
    {"LevelFailed", kProgression},
    {"LevelComplete", kProgression},
    {"LevelSkip", kProgression},
    {"SDKInfo", {"Version"}},
    {"NoInternetConnection", {}},
    {"AppQuitNoInternet", {}},
    {"RetryInternetCheck", {}},
    {"UserRatedInGame", {}},
    {"GoodRatingGiven", {}},
    {"BadRatingGiven", {}},
    {"inAppReviewDialogShown", {}},
    {"inAppReviewDialogFailed", {}},
};

// ByteBrew's custom events: the layer's copies of its custom events, and the screens' own.
const std::map<std::string, Parameters> kByteBrewCatalogue = [] {
    std::map<std::string, Parameters> out = {
        {"AdsCountMainMenu", {"InterstitalCount"}},
        {"AdsCountLevelSelection", {"InterstitalCount"}},
        {"AdsCountGamePlay", {"InterstitalCount"}},
        {"CharachterSelection", {"CharachterSelection"}},
    };
    for (const auto& [name, parameters] : kFirebaseCatalogue)
        if (parameters.empty() || name == "SDKInfo") out.emplace(name, parameters);
    return out;
}();

struct SentEvent {
    std::string name;
    Parameters parameters;
};

/// One run's analytics calls and ByteBrew custom events, in the order sent.
struct Run {
    frontend_test::RunResult result;
    std::vector<SentEvent> firebase, bytebrew;
    std::set<std::string> firebaseNames() const {
        std::set<std::string> out;
        for (const SentEvent& e : firebase) out.insert(e.name);
        return out;
    }
};

Parameters keysOf(const ordered_json& object) {
    Parameters keys;
    if (object.is_object())
        for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

Run runAndRead(const std::vector<std::string>& args) {
    testing_support::TempDir data;
    std::vector<std::string> all{"--headless", "--data-dir", data.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    Run run{frontend_test::runSnipwell(all), {}, {}};
    std::ifstream log(data.path() / "events.jsonl");
    for (std::string line; std::getline(log, line);) {
        const ordered_json record = ordered_json::parse(line, nullptr, false);
        if (record.is_discarded() || record.value("kind", "") != "call") continue;
        const std::string service = record.value("service", ""), call = record.value("event", "");
        const ordered_json& p = record["parameters"];
        if (service == "analytics" && call == "LogEvent")
            run.firebase.push_back({p.value("name", ""), keysOf(p["parameters"])});
        else if (service == "bytebrew" && call == "NewCustomEvent")
            run.bytebrew.push_back(
                {p.value("eventName", ""), keysOf(p.value("subParameters", ordered_json::object()))});
    }
    return run;
}

/// The runs, made once per test process.
const std::map<std::string, Run>& runs() {
    static const std::map<std::string, Run> made = {
        {"whole game", runAndRead({"--autoplay", "--until", "game-complete", "--seconds", "3600", "--seed", "1"})},
        {"offline game",
         runAndRead({"--offline", "--autoplay", "--until", "game-complete", "--seconds", "3600", "--seed", "1"})},
        {"ads demo", runAndRead({"--scene", "AdsDemo", "--seconds", "150"})},
    };
    return made;
}

TEST(AnalyticsCatalogue, EveryEventAndParameterNameTheLayerSendsIsAccepted) {
    for (const auto& [what, run] : runs()) {
        SCOPED_TRACE(what);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        ASSERT_FALSE(run.firebase.empty()) << "nothing was sent to analytics";
        for (const SentEvent& e : run.firebase) {
            EXPECT_EQ(snipwell::SimulatedAnalytics::nameError(e.name, true), "") << e.name;
            for (const std::string& key : e.parameters)
                EXPECT_EQ(snipwell::SimulatedAnalytics::nameError(key, false), "") << e.name << "." << key;
        }
    }
}

void expectInCatalogue(const std::vector<SentEvent>& sent, const std::map<std::string, Parameters>& catalogue,
                       const std::string& service) {
    for (const SentEvent& e : sent) {
        const auto entry = catalogue.find(e.name);
        if (entry == catalogue.end())
            ADD_FAILURE() << service << " event '" << e.name << "' is not in the catalogue";
        else
            EXPECT_EQ(e.parameters, entry->second) << e.name;
    }
}

TEST(AnalyticsEventsSent, AWholeGameAndTheAdsDemoSendOnlyCatalogueEventsWithTheirParameters) {
    for (const auto& [what, run] : runs()) {
        SCOPED_TRACE(what);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        expectInCatalogue(run.firebase, kFirebaseCatalogue, "analytics");
        expectInCatalogue(run.bytebrew, kByteBrewCatalogue, "ByteBrew");
    }
    // What each run is there to show: the start-up ad's reports and first-session marker, the
    // character pick; the lost connection; every full-screen format's marker in the demo.
    const auto fromGame = runs().at("whole game").firebaseNames();
    for (const char* name : {"AdRequest", "AdImpression", "AdPaid", "ad_impression", "D0_OpenAd_Imp"})
        EXPECT_TRUE(fromGame.contains(name)) << name << " was not sent in a whole game";
    bool picked = false;
    for (const SentEvent& e : runs().at("whole game").bytebrew) picked |= e.name == "CharachterSelection";
    EXPECT_TRUE(picked) << "CharachterSelection was not sent in a whole game";
    EXPECT_TRUE(runs().at("offline game").firebaseNames().contains("NoInternetConnection"));
    const auto fromDemo = runs().at("ads demo").firebaseNames();
    for (const char* name :
         {"AdRequest", "AdImpression", "AdPaid", "ad_impression", "D0_Banner_Imp", "D0_Inter_Imp", "D0_RV_Imp"})
        EXPECT_TRUE(fromDemo.contains(name)) << name << " was not sent by the ads demo";
}

}  // namespace
