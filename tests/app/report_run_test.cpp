// `snipwell report` on folders the game left: a whole game from a fresh install and the same game
// offline. Every figure of the page's ad funnel, levels, scenes and analytics is counted again
// from what `snipwell events` lists for the same folder, and must agree; and the command's errors.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

// Counts the report page's figures a second time from the event table and compares the two.
// `eventRows` cuts the table into rows, `pageFigures` pulls the named cells out of the HTML, and
// `expectedFigures` gives for each figure name the rows it should count. `checkAgainstEvents` goes
// through the expected names and then through the shown ones, so a missing figure and an unknown
// funnel figure both come to light. The game has to run before either command, since both read the
// folder it leaves. Counts are compared as text and must therefore be printed as plain whole
// numbers.
struct Row {
    std::string service, kind, event, outcome, parameters;
};

// Strips spaces only. For "  max " the first kept index is 2 and the last is 4, which gives "max".
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    // A blank cell has to return here, as substr() throws when it starts at npos.
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

/// The table `snipwell events` prints, cut at its columns.
std::vector<Row> eventRows(const std::filesystem::path& data) {
    const auto table = frontend_test::runSnipwell({"events", data.string()});
    EXPECT_EQ(table.exitCode, 0) << table.output;
    std::vector<Row> rows;
    std::istringstream in(table.output);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        // A shorter line cannot reach the parameters column, and substr(108) would throw on it. A
        // line of exactly 108 characters passes, with empty parameters.
        if (line.size() < 108) continue;
        // The event column covers positions 34 to 78, so a blank at 78 shows that the name ended
        // before the outcome column. A longer name would be cut and would then match no figure.
        EXPECT_EQ(line[78], ' ') << "an event name wider than its column: " << line;
        // The first ten characters are left out. The parameters run to the end of the line and are
        // not trimmed, which the comparisons with their beginning rely on.
        rows.push_back({trim(line.substr(10, 14)), trim(line.substr(24, 10)), trim(line.substr(34, 45)),
                        trim(line.substr(79, 29)), line.substr(108)});
    }
    return rows;
}

/// data-figure="0/NAME" cells of the page's first folder, by NAME.
std::map<std::string, std::string> pageFigures(const std::string& page, const std::string& folder = "0") {
    std::map<std::string, std::string> out;
    // The first group is the figure's name and the second its text up to the next tag, with other
    // attributes in between skipped. The pattern contains a parenthesis followed by a quote, so
    // the raw string needs its own delimiter.
    const std::regex cell(R"re(data-figure="([^"]*)"[^>]*>([^<]*)<)re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), cell); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1];
        // "0/levels/won" is stored as "levels/won". The slash in the comparison keeps folder "1"
        // from also taking the cells of a folder "10".
        if (key.rfind(folder + "/", 0) == 0) out[key.substr(folder.size() + 1)] = (*it)[2];
    }
    return out;
}

using Match = std::function<bool(const Row&)>;

/// What each figure counts, said in rows of the table.
std::map<std::string, Match> expectedFigures() {
    std::map<std::string, Match> m;
    // The event name is captured by value because the predicates outlive this function. The
    // outcome is compared by its beginning only, so text after "delivered" does not matter.
    const auto callback = [](std::string event) {
        return [event](const Row& r) {
            return r.service == "max" && r.kind == "callback" && r.event == event &&
                   r.outcome.rfind("delivered", 0) == 0;
        };
    };
    // Ties the page's name for an ad format to the prefix of its callbacks and the name of its
    // load call.
    struct Format {
        const char* name;
        const char* prefix;
        const char* load;
    };
    for (const Format f :
         {Format{"Interstitial", "INTER.", "LoadInterstitial"}, Format{"Rewarded", "REWARDED.", "LoadRewardedAd"},
          Format{"App open", "APPOPEN.", "LoadAppOpenAd"}}) {
        // For the app open format, "funnel/MAX/App open/filled" counts the delivered
        // APPOPEN.OnAdLoadedEvent rows.
        const std::string at = std::string("funnel/MAX/") + f.name + "/", p = f.prefix;
        m[at + "requested"] = [load = std::string(f.load)](const Row& r) {
            return r.service == "max" && r.kind == "call" && r.event == load && r.outcome == "requested";
        };
        m[at + "filled"] = callback(p + "OnAdLoadedEvent");
        m[at + "load failed"] = callback(p + "OnAdLoadFailedEvent");
        m[at + "shown"] = callback(p + "OnAdDisplayedEvent");
        m[at + "closed"] = callback(p + "OnAdHiddenEvent");
        m[at + "rewarded"] = callback(p + "OnAdReceivedRewardEvent");
        m[at + "show failed"] = callback(p + "OnAdDisplayFailedEvent");
        m[at + "paid"] = callback(p + "OnAdRevenuePaidEvent");
    }
    // A banner is requested both when it is created or created again and each time it refreshes,
    // so two kinds of row add up here.
    m["funnel/MAX/Banner/requested"] = [](const Row& r) {
        return r.service == "max" && r.kind == "call" &&
               ((r.event == "CreateBanner" && (r.outcome == "created" || r.outcome == "recreated")) ||
                (r.event == "Banner.Refresh" && r.outcome == "requested"));
    };
    m["funnel/MAX/Banner/filled"] = callback("Banner.OnAdLoadedEvent");
    m["funnel/MAX/Banner/load failed"] = callback("Banner.OnAdLoadFailedEvent");
    // For banners the revenue event serves as the sign of an impression, so shown and paid must be
    // equal.
    m["funnel/MAX/Banner/shown"] = m["funnel/MAX/Banner/paid"] = callback("Banner.OnAdRevenuePaidEvent");
    // These must read 0 on the page whatever the rows hold.
    for (const char* none : {"closed", "rewarded", "show failed"})
        m[std::string("funnel/MAX/Banner/") + none] = [](const Row&) { return false; };
    // The type is searched for anywhere in the parameters, so its position among the other fields
    // does not matter.
    const auto progression = [](const char* type) {
        return [type = std::string("progressionType=") + type](const Row& r) {
            return r.service == "bytebrew" && r.event == "NewProgressionEvent" &&
                   r.parameters.find(type) != std::string::npos;
        };
    };
    m["levels/started"] = progression("Started");
    m["levels/won"] = progression("Completed");
    m["levels/failed"] = progression("Failed");
    m["scenes"] = [](const Row& r) { return r.service == "game" && r.event == "LoadScene"; };
    // Counts every parsed row, so a record that `eventRows` dropped as too short would show up as
    // a difference here.
    m["records"] = [](const Row&) { return true; };
    return m;
}

uint64_t countRows(const std::vector<Row>& rows, const Match& match) {
    uint64_t n = 0;
    for (const Row& r : rows) n += match(r) ? 1u : 0u;
    return n;
}

/// Checks every figure the page shows against the table; returns the figures for further checks.
std::map<std::string, std::string> checkAgainstEvents(const std::filesystem::path& data, const std::string& page) {
    const auto rows = eventRows(data);
    const auto figures = pageFigures(page);
    const auto expected = expectedFigures();
    for (const auto& [name, match] : expected) {
        // Only funnel figures may be absent.
        if (name.rfind("funnel/", 0) == 0 && !figures.count(name)) {
            // A network and format the run never used has no column; then no row may count for it.
            EXPECT_EQ(countRows(rows, match), 0u) << name;
            continue;
        }
        // Going on to the next name avoids at() throwing, so the remaining figures are still
        // checked.
        if (!figures.count(name)) {
            ADD_FAILURE() << "the page has no figure " << name;
            continue;
        }
        EXPECT_EQ(figures.at(name), std::to_string(countRows(rows, match))) << name;
    }
    // The opposite direction: it starts from what the page shows.
    for (const auto& [name, shown] : figures) {
        if (name.rfind("funnel/", 0) == 0) {
            EXPECT_TRUE(expected.count(name)) << "a figure this test does not check: " << name;
        }
        // What the analytics services received, name by name.
        static const std::regex firebase(R"(analytics/analytics/(.*)/(.*))");
        std::smatch m;
        if (std::regex_match(name, m, firebase)) {
            // The greedy first group splits the key at its last slash, so an event name may
            // contain slashes but an outcome may not.
            const std::string event = "name=" + m[1].str(), outcome = m[2];
            // The name must be the whole text or be followed by a space, so "name=level" does not
            // count a row with "name=level_up".
            const auto n = countRows(rows, [&](const Row& r) {
                return r.service == "analytics" && r.event == "LogEvent" && r.outcome == outcome &&
                       (r.parameters == event || r.parameters.rfind(event + " ", 0) == 0);
            });
            EXPECT_EQ(shown, std::to_string(n)) << name;
        }
        static const std::regex error(R"(errors/MAX/(.*)/(-?[0-9]+) (.*))");
        // For "errors/MAX/Interstitial/-1009 No network connection." the groups are the format,
        // -1009 and the message. The message plays no part in the count.
        if (std::regex_match(name, m, error)) {
            // A format outside the three listed uses its own name as the prefix, so "Banner" gives
            // "Banner.".
            const std::string prefix = m[1] == "Interstitial" ? "INTER."
                                       : m[1] == "Rewarded"   ? "REWARDED."
                                       : m[1] == "App open"   ? "APPOPEN."
                                                              : m[1].str() + ".";
            // The closing comma keeps code -1 from matching inside -1009.
            const std::string code = "\"code\":" + m[2].str() + ",";
            // Failed loads and failed displays with the same code are counted together.
            const auto n = countRows(rows, [&](const Row& r) {
                return r.service == "max" && r.outcome.rfind("delivered", 0) == 0 &&
                       (r.event == prefix + "OnAdLoadFailedEvent" || r.event == prefix + "OnAdDisplayFailedEvent") &&
                       r.parameters.find(code) != std::string::npos;
            });
            EXPECT_EQ(shown, std::to_string(n)) << name;
        }
    }
    return figures;
}

// A file that cannot be opened gives an empty string, in which no figure is found.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReportRun, AWholeGameAndTheSameGameOfflineAgreeWithTheEventTable) {
    testing_support::TempDir dir;
    const auto online = dir / "online", offline = dir / "offline";
    // Both games use the same seed and differ only in the --offline switch.
    for (const auto& [data, extra] :
         {std::pair{online, std::vector<std::string>{}}, std::pair{offline, std::vector<std::string>{"--offline"}}}) {
        std::vector<std::string> args = {"--headless",    "--data-dir", data.string(), "--autoplay", "--until",
                                         "game-complete", "--seed",     "1",           "--seconds",  "3600"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = frontend_test::runSnipwell(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const auto page = dir / "report.html";
    // The page numbers its folders in argument order, so online is "0" and offline is "1".
    const auto made = frontend_test::runSnipwell({"report", online.string(), offline.string(), "-o", page.string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string html = readText(page);

    // Kept for later, because `checkAgainstEvents` looks only at folder "0" of a page.
    const auto both = pageFigures(html, "1");
    const auto on = checkAgainstEvents(online, html);
    // The second folder's figures, as the first's: the page with only it.
    const auto offPage = dir / "offline.html";
    ASSERT_EQ(frontend_test::runSnipwell({"report", offline.string(), "-o", offPage.string()}).exitCode, 0);
    const auto off = checkAgainstEvents(offline, readText(offPage));
    // Compares the complete maps, including figures such as revenue that are not counted from the
    // table.
    EXPECT_EQ(off, both) << "a folder's figures depend on the folder beside it";

    // Not vacuous: the online game showed ads and earned, the offline one failed every load.
    EXPECT_EQ(on.at("levels/won"), "5");
    EXPECT_NE(on.at("funnel/MAX/Interstitial/shown"), "0");
    EXPECT_NE(on.at("funnel/MAX/Banner/shown"), "0");
    EXPECT_NE(on.at("revenue/total"), "0.0000");
    EXPECT_EQ(on.at("consent/status"), "NotRequired");
    EXPECT_NE(on.at("remote/active"), "0");
    EXPECT_EQ(off.at("levels/won"), "5");
    EXPECT_EQ(off.at("ads/shown"), "0");
    EXPECT_EQ(off.at("revenue/total"), "0.0000");
    // Every request failed, and the next check puts all those failures down to the one network
    // error.
    EXPECT_EQ(off.at("funnel/MAX/Interstitial/load failed"), off.at("funnel/MAX/Interstitial/requested"));
    EXPECT_EQ(off.at("errors/MAX/Interstitial/-1009 No network connection."),
              off.at("funnel/MAX/Interstitial/load failed"));
    EXPECT_EQ(off.at("consent/status"), "none");
    EXPECT_EQ(off.at("remote/active"), "0");
    // The page must work without any script.
    EXPECT_EQ(html.find("<script"), std::string::npos);
}

// Exit code 2 stands for arguments that are refused and 1 for a page that cannot be written.
TEST(ReportRun, BadArgumentsAndFoldersAreRefusedWithOneLine) {
    testing_support::TempDir dir;
    // An ordinary file, named below where a folder is expected.
    std::ofstream(dir / "file") << "x";
    const struct {
        std::vector<std::string> args;
        int code;
        std::string says;
    } cases[] = {
        {{"report"}, 2, "DATA_DIR is required"},
        {{"report", ""}, 2, "an empty path names no folder"},
        {{"report", (dir / "missing").string()}, 2, "is not a folder"},
        {{"report", (dir / "file").string()}, 2, "is not a folder"},
        {{"report", dir.path().string(), "-o", (dir / "missing" / "r.html").string()}, 1, "cannot be written"},
    };
    // No assertion here stops the loop, so one failing case does not hide the others.
    for (const auto& c : cases) {
        const auto run = frontend_test::runSnipwell(c.args);
        EXPECT_EQ(run.exitCode, c.code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // A folder without a log still gives a page, which says so.
    const auto page = dir / "empty.html";
    // The folder exists but is empty, which is accepted with exit code 0, unlike a missing folder.
    // The notice has to appear both in the console and on the page.
    std::filesystem::create_directory(dir / "empty");
    const auto run = frontend_test::runSnipwell({"report", (dir / "empty").string(), "-o", page.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no event log"), std::string::npos);
    EXPECT_NE(readText(page).find("no event log"), std::string::npos);
}

}  // namespace
