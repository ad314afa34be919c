// What the game really sends to analytics, read from the event log of whole runs (the game from
// a fresh install through its five levels, and the ads demo): every event is one of the
// catalogue's, with the catalogue's parameters in order, and every name passes the analytics
// service's naming rules, which the real service would otherwise apply by dropping the event.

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

struct Sent {
    std::set<std::string> firebase, bytebrew;
};

Parameters keysOf(const ordered_json& object) {
    Parameters keys;
    if (object.is_object())
        for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Checks every analytics call of the run's event log against the catalogues; returns the names sent.
Sent checkEventLog(const std::filesystem::path& dataDir) {
    Sent sent;
    std::ifstream log(dataDir / "events.jsonl");
    EXPECT_TRUE(log) << "no event log in " << dataDir;
    for (std::string line; std::getline(log, line);) {
        const ordered_json record = ordered_json::parse(line, nullptr, false);
        if (record.is_discarded() || record.value("kind", "") != "call") continue;
        const std::string service = record.value("service", ""), call = record.value("event", "");
        const ordered_json& p = record["parameters"];
        if (service == "analytics" && call == "LogEvent") {
            const std::string name = p.value("name", "");
            const Parameters parameters = keysOf(p["parameters"]);
            sent.firebase.insert(name);
            EXPECT_EQ(snipwell::SimulatedAnalytics::nameError(name, true), "") << name;
            for (const std::string& key : parameters)
                EXPECT_EQ(snipwell::SimulatedAnalytics::nameError(key, false), "") << name << "." << key;
            const auto entry = kFirebaseCatalogue.find(name);
            if (entry == kFirebaseCatalogue.end())
                ADD_FAILURE() << "analytics event '" << name << "' is not in the catalogue";
            else
                EXPECT_EQ(parameters, entry->second) << name;
        } else if (service == "bytebrew" && call == "NewCustomEvent") {
            const std::string name = p.value("eventName", "");
            sent.bytebrew.insert(name);
            const auto entry = kByteBrewCatalogue.find(name);
            if (entry == kByteBrewCatalogue.end())
                ADD_FAILURE() << "ByteBrew event '" << name << "' is not in the catalogue";
            else
                EXPECT_EQ(keysOf(p.value("subParameters", ordered_json::object())), entry->second) << name;
        }
    }
    return sent;
}

TEST(AnalyticsEventsSent, AWholeGameAndTheAdsDemoSendOnlyCatalogueEventsWithTheirParameters) {
    testing_support::TempDir game, demo;
    const auto gameRun = frontend_test::runSnipwell({"--headless", "--data-dir", game.path().string(), "--autoplay",
                                                     "--until", "game-complete", "--seconds", "3600", "--seed", "1"});
    ASSERT_EQ(gameRun.exitCode, 0) << gameRun.output;
    const auto demoRun = frontend_test::runSnipwell(
        {"--headless", "--scene", "AdsDemo", "--seconds", "150", "--data-dir", demo.path().string()});
    ASSERT_EQ(demoRun.exitCode, 0) << demoRun.output;

    const Sent fromGame = checkEventLog(game.path());
    const Sent fromDemo = checkEventLog(demo.path());
    // What each run is there to show: the start-up ad's reports and first-session marker, the
    // character pick; every full-screen format's marker in the demo.
    for (const char* name : {"AdRequest", "AdImpression", "AdPaid", "ad_impression", "D0_OpenAd_Imp"})
        EXPECT_TRUE(fromGame.firebase.contains(name)) << name << " was not sent in a whole game";
    EXPECT_TRUE(fromGame.bytebrew.contains("CharachterSelection"));
    for (const char* name :
         {"AdRequest", "AdImpression", "AdPaid", "ad_impression", "D0_Banner_Imp", "D0_Inter_Imp", "D0_RV_Imp"})
        EXPECT_TRUE(fromDemo.firebase.contains(name)) << name << " was not sent by the ads demo";
}

}  // namespace
