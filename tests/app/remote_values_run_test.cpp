// Every remote value in the running game: each key of the layer's table served through a template
// other than its default, the whole game played from a fresh install (with a return to the app
// half a minute in), and what that changes against the same run with nothing served. Keys that
// act on nothing the game does show only in the fetch summary, and the rest of the run stays as
// it was. The no-internet switch is tried offline, through the dialog's retry button.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A quick sandbox serving `parameters` (Remote Config template parameters as a JSON object).
std::string sandboxServing(const fs::path& dir, const json& parameters, const std::string& extra = "") {
    std::ofstream(dir / "template.json") << json{{"parameters", parameters}}.dump();
    std::string s = R"({"consent": {"latency": 0.05}, "firebase": {"latency": 0.05},
      "remoteConfig": {"latency": 0.05, "template": "template.json"})";
    if (!extra.empty()) s += ", " + extra;
    return s + "}";
}

json value(const std::string& v) {
    return {{"defaultValue", {{"value", v}}}};
}

/// What one run showed: the console, and what the simulated services recorded.
struct Observed {
    std::string console;
    std::string events;
    size_t marks(const std::string& what) const { return count(console, what) + count(events, what); }
    /// The services' record without the remote-config service's own lines (what was served).
    std::string eventsBesidesTheFetch() const {
        std::istringstream in(events);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.find(R"("service":"remoteconfig")") == std::string::npos) kept += line + "\n";
        return kept;
    }
};

Observed playWholeGame(const json& served) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "sandbox.json") << sandboxServing(dir.path(), served);
    std::ofstream(dir.path() / "script.jsonl") << R"({"at": 30, "focus": false})"
                                               << "\n"
                                               << R"({"at": 65, "focus": true})"
                                               << "\n";
    const fs::path data = dir.path() / "data";
    const auto run = frontend_test::runSnipwell({"--headless", "--data-dir", data.string(), "--sandbox",
                                                 (dir.path() / "sandbox.json").string(), "--script",
                                                 (dir.path() / "script.jsonl").string(), "--autoplay", "--until",
                                                 "game-complete", "--seconds", "3600", "--seed", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("game complete: levels 1 to 5 won"), std::string::npos) << run.output;
    return {run.output, readFile(data / "events.jsonl")};
}

enum class Change {
    Appears,      ///< in the run, not in the one with nothing served
    Goes,         ///< in the one with nothing served, not in the run
    Fewer,        ///< fewer times, but at least once
    More,         ///< more times
    NothingElse,  ///< the services saw exactly what they saw with nothing served
};

struct Mark {
    Change change;
    std::string text;  ///< in the console or the services' record
};

struct Row {
    Row(std::string k, std::string v, std::vector<Mark> m, json w = json::object(),
        std::function<void(const Observed&)> a = nullptr)
        : key(std::move(k)), value(std::move(v)), marks(std::move(m)), with(std::move(w)), also(std::move(a)) {}
    std::string key;
    std::string value;
    std::vector<Mark> marks;
    /// Other keys served with it, when the key acts only together with them.
    json with;
    /// More to check on this run.
    std::function<void(const Observed&)> also;
};

void expectMark(const Mark& m, const Observed& run, const Observed& plain) {
    const size_t now = run.marks(m.text), before = plain.marks(m.text);
    switch (m.change) {
        case Change::Appears:
            EXPECT_TRUE(now > 0 && before == 0) << '"' << m.text << "\" " << before << " -> " << now;
            break;
        case Change::Goes:
            EXPECT_TRUE(now == 0 && before > 0) << '"' << m.text << "\" " << before << " -> " << now;
            break;
        case Change::Fewer:
            EXPECT_TRUE(now > 0 && now < before) << '"' << m.text << "\" " << before << " -> " << now;
            break;
        case Change::More:
            EXPECT_GT(now, before) << '"' << m.text << '"';
            break;
        case Change::NothingElse:
            EXPECT_EQ(run.eventsBesidesTheFetch(), plain.eventsBesidesTheFetch());
            break;
    }
}

/// "SDKEnableNoInternetCheck" on: fetched online first (offline a fresh install has no remote
/// value and the switch's default is off), then a launch without a connection, which comes back
/// at 8 s; the dialog's retry at 6 s (offline) and at 9 s (online).
void noInternetDialogOfflineThenOnline(const json& served) {
    testing_support::TempDir data;
    std::ofstream(data.path() / "prefs.json") << R"({"TermsShown": 1, "userConsent": 1})";
    std::ofstream(data.path() / "online.json") << sandboxServing(data.path(), served);
    const auto online = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--seconds", "5",
                                                    "--sandbox", (data.path() / "online.json").string()});
    ASSERT_EQ(online.exitCode, 0) << online.output;
    EXPECT_EQ(online.output.find("There is No Network Connection."), std::string::npos) << online.output;

    std::ofstream(data.path() / "offline.json") << sandboxServing(
        data.path(), served, R"("reachability": {"initial": "offline", "changes": [{"at": 8, "to": "wifi"}]})");
    const std::string retry = "Vantrel/Dialogs/NoInternetDialog/Landscape/Panel/RetryButton";
    std::ofstream(data.path() / "script.jsonl") << json{{"at", 6.0}, {"click", retry}}.dump() << "\n"
                                                << json{{"at", 9.0}, {"click", retry}}.dump() << "\n";
    const auto offline = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--sandbox",
                                                     (data.path() / "offline.json").string(), "--script",
                                                     (data.path() / "script.jsonl").string(), "--objects",
                                                     (data.path() / "objects.jsonl").string(), "--at", "10"});
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_EQ(count(offline.output, "Vantrel: FBEvent Loged: RetryInternetCheck"), 1u) << offline.output;
    bool dialogActive = false, layoutShown = true;
    for (const json& o : frontend_test::readObjects(data.path() / "objects.jsonl")) {
        if (o["path"] == "Vantrel/Dialogs/NoInternetDialog") dialogActive = o["active"] == true;
        if (o["path"] == "Vantrel/Dialogs/NoInternetDialog/Landscape") layoutShown = o["active"] == true;
    }
    EXPECT_TRUE(dialogActive);
    EXPECT_FALSE(layoutShown) << "the retry once online left the dialog up";
}

/// The rating dialog is offered once, after level 2 instead of level 5, and the built-in player
/// closes it through its Not Now button and still wins every level.
void ratingDialogAfterLevelTwo(const Observed& run) {
    const std::string& out = run.console;
    const size_t offered = out.find("Vantrel: Level Matched.Trying to Show Rating Dialog");
    const size_t closed = out.find("autoplay: pressing 'Vantrel/Dialogs/RateUsDialog/Landscape/Panel/NotNowButton'");
    ASSERT_NE(offered, std::string::npos) << out;
    ASSERT_NE(closed, std::string::npos) << out;
    EXPECT_LT(offered, closed);
    EXPECT_GT(offered, out.find("level 2: completed"));
    EXPECT_LT(offered, out.find("level 3: completed"));
    EXPECT_EQ(count(out, "Level Matched.Trying to Show Rating Dialog"), 1u);
}

TEST(RemoteValuesRun, EachKeyServedOtherThanItsDefaultChangesWhatTheGameDoes) {
    const std::vector<Row> rows = {
        {"SDKEnableLogs",
         "false",
         {{Change::Appears, "Vantrel: All Logs are Disabled"},
          {Change::Goes, "Vantrel: Setting LAST at Fetch Complete."}}},
        // Answered by canShowDoubleBanners(), which nothing in the game asks.
        {"SDKDoubleBannerAds", "true", {{Change::Appears, " MoreBanner: True"}, {Change::NothingElse, ""}}},
        {"SDKEnableOpenAds",
         "false",
         {{Change::Appears, "Vantrel: Open Ads are disabled. Cannot Show."},
          {Change::Goes, R"("event":"ShowAppOpenAd")"}}},
        {"SDKMultipleOpenAds",
         "true",
         {{Change::Appears, "Vantrel: Showing OpenAd on State Changed."},
          {Change::More, R"("event":"ShowAppOpenAd")"},
          {Change::More, R"("event":"LoadAppOpenAd")"}}},
        // Read when the layer opens its gates, before any remote value arrives.
        {"SDKEnableQualityControl", "true", {{Change::Appears, " QC: True"}, {Change::NothingElse, ""}}},
        {"SDK_adTimerInter", "120", {{Change::Fewer, R"("event":"ShowInterstitial")"}}},
        {"SDKisBannerAdaptive",
         "false",
         {{Change::Goes, "Vantrel: Showing Adaptive Banner"}, {Change::Goes, R"("key":"adaptive_banner")"}}},
        {"SDKEnableFirebaseLogs",
         "false",
         {{Change::Appears, "Vantrel: Firebase Custom Logs are Disabled. No Custom event will be logged."},
          {Change::Goes, R"("name":"D0_Banner_Imp")"}}},
        {"SDKmaxWaitToShowOpenAd", "1", {{Change::Appears, "Vantrel: Scene Switched after Waiting for Ad. 1S"}}},
        {"UserReviewLevelNo", "2", {}, json::object(), ratingDialogAfterLevelTwo},
        {"SDKisBannerAdmob",
         "true",
         {{Change::Appears, R"("service":"admob","event":"CreateBannerView")"},
          {Change::Goes, R"("service":"max","event":"CreateBanner")"}}},
        {"SDKisOpenAdsAdmob",
         "true",
         {{Change::Appears, R"("service":"admob","event":"LoadAppOpenAd")"},
          {Change::Goes, R"("service":"max","event":"LoadAppOpenAd")"}}},
        // The scene's AdMob units are the sample ones already; the mediation debugger shows.
        {"SDKTestMode", "true", {{Change::Appears, R"("event":"ShowMediationDebugger")"}}},
        {"SDKEnableNoInternetCheck", "true", {}},
        {"SDKSessionNumberToShowOpenAdFrom", "3", {{Change::Goes, R"("event":"ShowAppOpenAd")"}}},
        {"SDKareIntertitialsAdmob",
         "true",
         {{Change::Appears, R"("service":"admob","event":"LoadInterstitialAd")"},
          {Change::Goes, R"("event":"ShowInterstitial")"}}},
        {"SDKareRewardedAdmob",
         "true",
         {{Change::Appears, R"("service":"admob","event":"LoadRewardedAd")"},
          {Change::Goes, R"("service":"max","event":"LoadRewardedAd")"}}},
        {"SDKEnableInAppReview",
         "false",
         {{Change::Appears, "Vantrel: Review System is Disabled."},
          {Change::Goes, "Vantrel: Level Matched.Trying to Show Rating Dialog"}}},
        {"isRVInterAdmob", "true", {{Change::Appears, R"("service":"admob","event":"LoadRewardedInterstitialAd")"}}},
        // Only AdMob's banners collapse.
        {"isBannerCollapseable",
         "true",
         {{Change::Appears, "Vantrel: Banners are Collapseable"}},
         {{"SDKisBannerAdmob", value("true")}}},
        // Read when the layer opens its gates, before any remote value arrives.
        {"SDKEnableForceUpdate", "true", {{Change::Appears, " ForceUpdate:True"}, {Change::NothingElse, ""}}},
        {"FirstAdLevelCount", "3", {{Change::Fewer, R"("event":"ShowInterstitial")"}}},
    };
    const Observed plain = playWholeGame(json::object());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + " = " + row.value);
        json served = row.with;
        served[row.key] = value(row.value);
        if (row.key == "SDKEnableNoInternetCheck") {
            noInternetDialogOfflineThenOnline(served);
            continue;
        }
        Observed base = plain;
        if (!row.with.empty()) base = playWholeGame(row.with);
        const Observed run = playWholeGame(served);
        for (const Mark& m : row.marks) expectMark(m, run, base);
        if (row.also) row.also(run);
    }
}

}  // namespace
