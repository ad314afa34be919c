// The executable plays the whole game by itself from an empty data folder: the splash and its
// terms, the menus, levels 1 to 5 in order. A level that still holds a placeholder (which only a
// person's press finishes) is stood in for by a variant that finishes on its own a second in, so
// the run goes through the menus and every real level there is; the run over the game's own
// assets is checked once no level holds a placeholder any more.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/self_finishing_runs.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// One finished run as its data folder shows it. Picks and progression are separate lists, so each
// keeps its own order, but where a pick falls between two levels is not recorded.
struct Outcome {
    json prefs;
    Strings picks;        // "CharachterSelection" values, in order
    Strings progression;  // "Started 1", "Completed 1", ...
};

// Takes the prefs as one JSON document and the events as one document per line. Both parses throw
// on empty or malformed text, so a run that left no prefs file ends the test with an exception
// instead of comparing against blanks.
Outcome read(const std::filesystem::path& data) {
    Outcome out;
    out.prefs = json::parse(std::ifstream(data / "prefs.json"));
    std::ifstream events(data / "events.jsonl");
    // Progression events name the customer and the stage but no level number, so the pair is
    // turned back into one: environment "Male" with stage "Dyeing" becomes "4". A pair outside
    // this table makes at() throw, so an unexpected combination cannot slip through.
    const std::map<std::string, std::string> levelOf{{"Female Cutting", "1"},
                                                     {"Female Dyeing", "2"},
                                                     {"Male Cutting", "3"},
                                                     {"Male Dyeing", "4"},
                                                     {"Male Shaving", "5"}};
    for (std::string line; std::getline(events, line);) {
        const json e = json::parse(line);
        const json& p = e["parameters"];
        // Events that are neither progression events nor the customer pick are skipped, so new
        // kinds of events can be logged without touching the expectations.
        if (e["event"] == "NewProgressionEvent")
            out.progression.push_back(
                p["progressionType"].get<std::string>() + " " +
                levelOf.at(p["environment"].get<std::string>() + " " + p["stage"].get<std::string>()));
        else if (e["event"] == "NewCustomEvent" && p["eventName"] == "CharachterSelection")
            out.picks.push_back(p["subParameters"]["CharachterSelection"]);
    }
    return out;
}

// The assertions that stop early leave only this function. A caller carries on after a failure
// here, so the later launches and seeds are still run and reported.
void expectWholeGame(const frontend_test::RunResult& run, const std::filesystem::path& data) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t from = 0;
    for (int level = 1; level <= 5; ++level) {
        // Each search starts where the previous summary was found, so the five summaries have to
        // appear in level order. Level 3 finished before level 2 would leave one of them missing.
        const size_t at = run.output.find("level " + std::to_string(level) + ": completed, ", from);
        ASSERT_NE(at, std::string::npos) << "no summary for level " << level << " after the previous one\n"
                                         << run.output;
        from = at;
    }
    EXPECT_NE(run.output.find("game complete: levels 1 to 5 won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("pressing 'Canvas/TermsPanel/Panel/AcceptButton'"), std::string::npos);

    // The files are read after the exit code and the summaries have passed, so a run that broke
    // off is reported with its output and not as a parse error.
    const Outcome o = read(data);
    EXPECT_EQ(o.prefs["TermsShown"], 1);
    EXPECT_EQ(o.prefs["userConsent"], 1);
    EXPECT_EQ(o.prefs["CharId"], 1);
    // Winning level N stores N + 1. After level 5 both numbers are therefore 6, one past the last
    // level, and nothing brings them back to 5.
    EXPECT_EQ(o.prefs["levelNumber"], 6);
    EXPECT_EQ(o.prefs["unlockedLevels"], 6);
    // Five levels need just two picks, one for each customer. A third entry would mean the
    // selection was reported again for a customer already chosen.
    EXPECT_EQ(o.picks, (Strings{"Female", "Male"}));
    EXPECT_EQ(o.progression, (Strings{"Started 1", "Completed 1", "Started 2", "Completed 2", "Started 3",
                                      "Completed 3", "Started 4", "Completed 4", "Started 5", "Completed 5"}));
}

class WholeGame : public testing_support::SelfFinishingRuns<int> {};

TEST_P(WholeGame, FromAnEmptyFolderThroughTheMenusToTheLastLevel) {
    testing_support::TempDir data;
    expectWholeGame(playGame(data.path(), GetParam()).result, data.path());

    // The next launch: no terms panel, the start-up ad (the built-in player waits it out), the menu.
    const auto again = playGame(data.path(), GetParam(), 16);
    EXPECT_EQ(again.result.exitCode, 1) << again.result.output;
    EXPECT_FALSE(again.printed("TermsPanel")) << again.result.output;
    EXPECT_TRUE(again.printed("pressing 'Canvas/GamePanel/PlayButton'")) << again.result.output;
    EXPECT_TRUE(again.printed("the game was not completed within --seconds")) << again.result.output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(1, 2, 3, 4));

TEST(WholeGameRealLevels, EveryLevelIsPlayedByTheBuiltInPlayer) {
    const json scene =
        json::parse(std::ifstream(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "scenes" / "GamePlay.json"));
    for (const json& root : scene["objects"]) {
        if (root.value("name", "") != "Levels") continue;
        for (const json& level : root["children"])
            ASSERT_EQ(level["children"].dump().find("PlaceholderVariant"), std::string::npos)
                << level.value("name", "?") << " is a placeholder the built-in player cannot play";
    }
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        testing_support::TempDir data;
        const auto run =
            frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--autoplay", "--until",
                                        "game-complete", "--seconds", "3600", "--seed", std::to_string(seed)});
        expectWholeGame(run, data.path());
    }
}

}  // namespace

namespace {

TEST(NewcomerRun, WithoutADisplayItSaysWhatToTry) {
    testing_support::TempDir data;
    // Unlike the other runs in this file this one does not ask for --headless. Exit code 0 is
    // expected all the same: having no display leads to advice, not to an error.
    const auto run = frontend_test::runSnipwell({"--data-dir", data.path().string(), "--frames", "2"},
                                                {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* hint :
         {"Without a display, try:", "--autoplay --until game-complete", "--level 5", "--screenshot"})
        EXPECT_NE(run.output.find(hint), std::string::npos) << hint << "\n" << run.output;
}

}  // namespace
