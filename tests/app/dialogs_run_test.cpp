// The dialogs in the running game: the no-internet dialog opened by the layer while offline,
// retried offline and online through its button, and the rating dialog offered after a won level
// and closed by the built-in player, who still plays the whole game.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/self_finishing_assets.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Counts matches that may overlap, since the search resumes one character after each hit: "aa"
// occurs twice in "aaa". An empty `what` still ends, giving the text's length plus one.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

/// A quick sandbox serving `parameters` (Remote Config template parameters as a JSON object).
std::string sandboxServing(const fs::path& dir, const json& parameters, const std::string& extra = "") {
    // The temporary stream closes at the end of this statement, so the template is fully on disk
    // before a run starts. A second call with the same `dir` overwrites it.
    std::ofstream(dir / "template.json") << json{{"parameters", parameters}}.dump();
    // Left without its closing brace so that `extra` can still join the top-level object. The
    // template is named without a folder; both tests save the returned text in `dir`, beside it.
    std::string s = R"({"consent": {"latency": 0.05}, "firebase": {"latency": 0.05},
      "remoteConfig": {"latency": 0.05, "template": "template.json"})";
    // `extra` is pasted in as raw text: it must be whole `"key": value` members, with no leading
    // comma or outer braces.
    if (!extra.empty()) s += ", " + extra;
    return s + "}";
}

json value(const std::string& v) {
    // The doubled braces make nested objects; a single pair around "value" and `v` would make an
    // array. Values stay strings even for switches and numbers, as in "true" and "2".
    return {{"defaultValue", {{"value", v}}}};
}

TEST(NoInternetRun, OpensOfflineStaysOnAFailedRetryAndClosesOnceOnline) {
    testing_support::TempDir data;
    // Starts with the terms already accepted, so the terms panel is not in the way of the dialog.
    std::ofstream(data.path() / "prefs.json") << R"({"TermsShown": 1, "userConsent": 1})";
    const json served = {{"SDKEnableNoInternetCheck", value("true")}};
    // Online first: the switch is fetched and kept on the device.
    std::ofstream(data.path() / "online.json") << sandboxServing(data.path(), served);
    // Shares its data folder with the offline run below, so it has to come first.
    const auto online = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--seconds",
                                                    "5", "--sandbox", (data.path() / "online.json").string()});
    ASSERT_EQ(online.exitCode, 0) << online.output;
    EXPECT_EQ(online.output.find("There is No Network Connection."), std::string::npos) << online.output;

    // Then a launch without a connection, which comes back at 8 s.
    std::ofstream(data.path() / "offline.json")
        << sandboxServing(data.path(), served, R"("reachability": {"initial": "offline", "changes": [{"at": 8, "to": "wifi"}]})");
    const std::string retry = "Vantrel/Dialogs/NoInternetDialog/Landscape/Panel/RetryButton";
    // The connection returns at 8 s: the click at 6 s retries offline, the one at 9 s online, and
    // the snapshot at 10 s sees the result.
    std::ofstream(data.path() / "script.jsonl") << json{{"at", 6.0}, {"click", retry}}.dump() << "\n"
                                                << json{{"at", 9.0}, {"click", retry}}.dump() << "\n";
    const auto offline = frontend_test::runSnipwell(
        {"--headless", "--data-dir", data.path().string(), "--sandbox", (data.path() / "offline.json").string(),
         "--script", (data.path() / "script.jsonl").string(), "--objects", (data.path() / "objects.jsonl").string(),
         "--at", "10"});
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_EQ(count(offline.output, "Vantrel: FBEvent Loged: RetryInternetCheck"), 1u) << offline.output;
    // Both start at the failing value, so an object absent from the snapshot fails the test
    // instead of passing unnoticed.
    bool dialogActive = false, layoutShown = true;
    for (const json& o : frontend_test::readObjects(data.path() / "objects.jsonl")) {
        // A closed dialog keeps its root object active and hides only the layout beneath it, hence
        // the two opposite expectations.
        if (o["path"] == "Vantrel/Dialogs/NoInternetDialog") dialogActive = o["active"] == true;
        if (o["path"] == "Vantrel/Dialogs/NoInternetDialog/Landscape") layoutShown = o["active"] == true;
    }
    EXPECT_TRUE(dialogActive);
    EXPECT_FALSE(layoutShown) << "the retry once online left the dialog up";
}

TEST(RatingDialogRun, TheBuiltInPlayerClosesItAndStillWinsTheWholeGame) {
    const testing_support::SelfFinishingAssets assets;
    testing_support::TempDir data;
    std::ofstream(data.path() / "sandbox.json") << sandboxServing(data.path(), {{"UserReviewLevelNo", value("2")}});
    const auto run = frontend_test::runSnipwell({"--headless", "--assets", assets.path(), "--data-dir",
                                                 data.path().string(), "--sandbox",
                                                 (data.path() / "sandbox.json").string(), "--autoplay", "--until",
                                                 "game-complete", "--seconds", "3600", "--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t offered = run.output.find("Vantrel: Level Matched.Trying to Show Rating Dialog");
    const size_t closed = run.output.find("autoplay: pressing 'Vantrel/Dialogs/RateUsDialog/Landscape/Panel/NotNowButton'");
    ASSERT_NE(offered, std::string::npos) << run.output;
    // Needed before the order check: npos is the largest size_t, so a dialog that was never closed
    // would pass as closed later.
    ASSERT_NE(closed, std::string::npos) << run.output;
    EXPECT_LT(offered, closed);
    // One offer in the whole run, though five levels are won.
    EXPECT_EQ(count(run.output, "Level Matched.Trying to Show Rating Dialog"), 1u);
    EXPECT_NE(run.output.find("game complete: levels 1 to 5 won"), std::string::npos) << run.output;
}

}  // namespace
