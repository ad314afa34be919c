// The ads a player meets over the whole game from a fresh install with the shipped remote template
// ("FirstAdLevelCount" 1): each screen's top banner, and interstitials with their count events once
// more levels were left through the level screen's next button than that number; offline none.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Summary of one run's event log, filled by read() in a single pass. The sets drop repeats, since
// the test asks only where ads appeared, while counts keeps log order so that the numbering can be
// checked.
struct AdEvents {
    std::set<std::string> bannerPlacements;
    std::set<std::string> interstitialPlacements;
    Strings counts;  // "AdsCountGamePlay 1", in order
    int interstitialShows = 0;
    // Shows logged while fewer than two "Completed" progression events had been seen.
    int showsBeforeSecondNext = 0;
};

// Expects one JSON object per line, each with "event" and "parameters"; a malformed line throws
// out of json::parse. A log that can't be opened gives an empty result, so callers check the exit
// code first.
AdEvents read(const std::filesystem::path& data) {
    AdEvents out;
    std::ifstream events(data / "events.jsonl");
    int completed = 0;
    for (std::string line; std::getline(events, line);) {
        const json e = json::parse(line);
        const json& p = e["parameters"];
        // Counted before the show check below, because log order decides: Completed, Show leaves
        // completed at 1 and counts as early, while Completed, Completed, Show does not.
        if (e["event"] == "NewProgressionEvent" && p["progressionType"] == "Completed") ++completed;
        // rfind with position 0 is a prefix test. The keys and values read here and below, such as
        // "InterstitalCount" and "Interestitial", must match the log's spelling letter for letter.
        if (e["event"] == "NewCustomEvent" && p["eventName"].get<std::string>().rfind("AdsCount", 0) == 0)
            out.counts.push_back(p["eventName"].get<std::string>() + " " +
                                 p["subParameters"]["InterstitalCount"].get<std::string>());
        // A show can be logged under either name, depending on which ad network served it, and
        // both count alike.
        if (e["event"] == "ShowInterstitial" || e["event"] == "InterstitialAd.Show") {
            ++out.interstitialShows;
            if (completed < 2) ++out.showsBeforeSecondNext;
        }
        // The analytics event nests its own name and parameters inside the log entry's parameters,
        // hence the second level.
        if (e["event"] == "LogEvent" && p["name"] == "AdImpression") {
            const json& r = p["parameters"];
            if (r["AdFormat"] == "Banner") out.bannerPlacements.insert(r["Placeholder"].get<std::string>());
            if (r["AdFormat"] == "Interestitial")
                out.interstitialPlacements.insert(r["Placeholder"].get<std::string>());
        }
    }
    return out;
}

// Plays until the game is complete, with 3600 seconds as the upper limit. Both runs use seed 1, so
// the connection is the only option that differs besides the data folder.
frontend_test::RunResult wholeGame(const testing_support::TempDir& data, bool offline) {
    Strings args{
        "--headless", "--data-dir", data.path().string(), "--autoplay", "--until", "game-complete", "--seconds", "3600",
        "--seed",     "1"};
    if (offline) args.push_back("--offline");
    return frontend_test::runSnipwell(args);
}

TEST(WholeGameAds, BannersOnEveryScreenInterstitialsOnceEnoughLevelsWereLeftNoneOffline) {
    testing_support::TempDir data;
    const auto run = wholeGame(data, false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const AdEvents ads = read(data.path());
    for (const char* placement : {"MainMenu", "CharachterSelection", "LevelSelection", "GamePlay"})
        EXPECT_TRUE(ads.bannerPlacements.count(placement)) << placement;
    EXPECT_GT(ads.interstitialShows, 0);
    EXPECT_EQ(ads.showsBeforeSecondNext, 0) << "the remote number is 1: the first two levels go by without one";
    EXPECT_FALSE(ads.interstitialPlacements.empty());
    for (const std::string& p : ads.interstitialPlacements)
        EXPECT_TRUE(p == "GamePlay" || p == "LevelSelection" || p == "MainMenu") << p;
    // Without this, an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(ads.counts.empty());
    // Each screen counts on from its own start: the level selection and the level screen per load.
    std::map<std::string, int> last;
    for (const std::string& c : ads.counts) {
        const std::string name = c.substr(0, c.find(' '));
        const int n = std::stoi(c.substr(c.find(' ') + 1));
        // A name not seen before reads as 0 from the map, so its first count must be 1. After that
        // a count either goes up by one or restarts: 1, 2, 1, 2 passes, 1, 3 fails.
        EXPECT_TRUE(n == 1 || n == last[name] + 1) << c;
        last[name] = n;
    }

    testing_support::TempDir offlineData;
    const auto offline = wholeGame(offlineData, true);
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    const AdEvents none = read(offlineData.path());
    // The zeros mean something only because the exit code above shows that the offline run also
    // played to the end.
    EXPECT_EQ(none.interstitialShows, 0);
    EXPECT_TRUE(none.counts.empty());
}

}  // namespace
