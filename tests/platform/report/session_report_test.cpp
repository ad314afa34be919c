// The session report's model read from small data folders written by hand, and its page: the ad
// funnel and revenue of both networks, runs and the timeline, and a folder of hostile or broken
// files, whose text reaches the page escaped and which the report leaves as it found it.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/report/html_text.h"
#include "platform/report/report_page.h"
#include "platform/report/session_reader.h"
#include "support/test_world.h"

namespace {

using snipwell::report::AdStep;
using snipwell::report::SessionFigures;

// Binary mode keeps '\n' as a single byte on every platform. The last record gets its newline too,
// so the log doesn't end in a torn line. An existing file is replaced.
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines) out << l << '\n';
}

// params is pasted in as raw JSON, while the other texts go between quotes without escaping, so
// callers must pass names free of quotes and backslashes.
std::string callback(const std::string& service, const std::string& event, double time, const std::string& params,
                     const std::string& outcome = "delivered") {
    return R"({"service":")" + service + R"(","event":")" + event + R"(","kind":"callback","time":)" +
           std::to_string(time) + R"(,"parameters":)" + params + R"(,"outcome":")" + outcome + "\"}";
}
// Same record with kind "call". The outcome has no default here, because it decides how a call is
// counted: "requested" and "already loading" differ in the funnel.
std::string call(const std::string& service, const std::string& event, double time, const std::string& params,
                 const std::string& outcome) {
    return R"({"service":")" + service + R"(","event":")" + event + R"(","kind":"call","time":)" +
           std::to_string(time) + R"(,"parameters":)" + params + R"(,"outcome":")" + outcome + "\"}";
}

// A missing network or format reads as 0 instead of throwing, so a case can expect a count of zero
// without knowing whether the row exists.
uint64_t step(const SessionFigures& f, const std::string& network, const std::string& format, AdStep s) {
    const auto n = f.funnel.find(network);
    if (n == f.funnel.end()) return 0;
    const auto row = n->second.find(format);
    return row == n->second.end() ? 0 : row->second.count(s);
}

TEST(SessionReport, FunnelRevenueAndFaultsOfBothNetworks) {
    testing_support::TempDir data;
    const std::string unit = R"({"adUnitId":"u"})";
    // The adFormat here says INTER, yet the same text is also sent with the Banner event. The
    // revenue is still expected under Banner, so the format comes from the event's name and not
    // from this field.
    const std::string maxPaid = R"({"adUnitId":"u","adInfo":{"adFormat":"INTER","revenue":0.002}})";
    // The log mixes both networks' ways of reporting. MAX has separate events for loaded and
    // failed, while AdMob's onLoaded is a failure if it carries an error and a fill if it carries
    // responseInfo. Creating a banner counts as its request.
    writeLines(
        data / "events.jsonl",
        {call("max", "LoadInterstitial", 1, unit, "requested"),
         call("max", "LoadInterstitial", 1.1, unit, "already loading"),
         callback("max", "INTER.OnAdLoadFailedEvent", 2, R"({"error":{"code":204,"message":"No Fill"}})"),
         call("max", "LoadInterstitial", 3, unit, "requested"), callback("max", "INTER.OnAdLoadedEvent", 4, unit),
         callback("max", "INTER.OnAdDisplayedEvent", 5, unit),
         callback("max", "INTER.OnAdRevenuePaidEvent", 5.2, maxPaid), callback("max", "INTER.OnAdHiddenEvent", 9, unit),
         callback("max", "REWARDED.OnAdReceivedRewardEvent", 10, unit, "lost"),
         callback("max", "REWARDED.OnAdReceivedRewardEvent", 11, unit, "delivered again"),
         call("max", "CreateBanner", 12, unit, "recreated"),
         callback("max", "Banner.OnAdRevenuePaidEvent", 12.5, maxPaid),
         call("admob", "LoadRewardedAd", 13, unit, "requested"),
         callback("admob", "LoadRewardedAd.onLoaded", 14, R"({"error":{"code":3,"message":"No fill."}})"),
         callback("admob", "LoadInterstitialAd.onLoaded", 15, R"({"responseInfo":"{}"})"),
         callback("admob", "RewardedAd.OnAdFullScreenContentFailed", 16,
                  R"({"error":{"code":1,"message":"The ad has already been shown."}})"),
         callback("admob", "RewardedAd.OnAdPaid", 17, R"({"adValue":{"valueMicros":1500,"currencyCode":"USD"}})"),
         callback("admob", "BannerView.OnAdImpressionRecorded", 18, unit),
         call("analytics", "LogEvent", 19,
              R"({"name":"AdPaid","parameters":{"Placeholder":"GamePlay","Revenue":0.002,"AdFormat":"Interestitial"}})",
              "stored")});
    const SessionFigures f = snipwell::report::readSessionFigures(data.path());

    struct Case {
        const char* network;
        const char* format;
        AdStep step;
        uint64_t count;
    };
    // The Filled count of 0 for AdMob's rewarded ad guards against reading its onLoaded event as a
    // fill when it carries an error.
    const Case cases[] = {
        {"MAX", "Interstitial", AdStep::Requested, 2},  // "already loading" asked for nothing
        {"MAX", "Interstitial", AdStep::LoadFailed, 1},
        {"MAX", "Interstitial", AdStep::Filled, 1},
        {"MAX", "Interstitial", AdStep::Shown, 1},
        {"MAX", "Interstitial", AdStep::Closed, 1},
        {"MAX", "Interstitial", AdStep::Paid, 1},
        {"MAX", "Rewarded", AdStep::Rewarded, 1},  // the lost one never reached the game
        {"MAX", "Banner", AdStep::Requested, 1},
        {"MAX", "Banner", AdStep::Shown, 1},  // a view's paid impression is its showing
        {"AdMob", "Rewarded", AdStep::Requested, 1},
        {"AdMob", "Rewarded", AdStep::LoadFailed, 1},
        {"AdMob", "Rewarded", AdStep::Filled, 0},
        {"AdMob", "Rewarded", AdStep::ShowFailed, 1},
        {"AdMob", "Interstitial", AdStep::Filled, 1},
        {"AdMob", "Banner", AdStep::Shown, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step(f, c.network, c.format, c.step), c.count)
            << c.network << " " << c.format << " " << snipwell::report::adStepName(c.step);

    // Errors are grouped under the code and the message joined by a space, so code 204 with "No
    // Fill" becomes "204 No Fill".
    EXPECT_EQ(f.funnel.at("MAX").at("Interstitial").errors, (std::map<std::string, uint64_t>{{"204 No Fill", 1}}));
    EXPECT_EQ(f.funnel.at("AdMob").at("Rewarded").errors.count("3 No fill."), 1u);
    // Faults are keyed by the service name as logged, "max", while the funnel uses the display
    // name "MAX". Ordinary outcomes such as "delivered" add no entry.
    EXPECT_EQ(f.faults.at("max"), (std::map<std::string, uint64_t>{{"delivered again", 1}, {"lost", 1}}));

    // MAX pays in dollars, AdMob in millionths.
    EXPECT_DOUBLE_EQ(f.revenue.byNetwork.at("MAX"), 0.004);
    // 1500 millionths are 0.0015.
    EXPECT_DOUBLE_EQ(f.revenue.byNetwork.at("AdMob"), 0.0015);
    EXPECT_DOUBLE_EQ(f.revenue.byFormat.at("Interstitial"), 0.002);
    EXPECT_DOUBLE_EQ(f.revenue.byFormat.at("Banner"), 0.002);
    // 0.004 from MAX plus 0.0015 from AdMob. The 0.002 in the analytics AdPaid event describes a
    // payment and isn't added again.
    EXPECT_DOUBLE_EQ(f.revenue.total, 0.0055);
    // The placement comes from the analytics event's Placeholder parameter, since the ad callbacks
    // in this log name no placement.
    EXPECT_DOUBLE_EQ(f.revenue.byPlacement.at("GamePlay"), 0.002);

    const std::string page = snipwell::report::reportPage({f});
    // The leading 0 is the position of the session in the list given to reportPage. The rest of
    // the key is the path to the figure, which lets a test find one number without depending on
    // the page's layout.
    EXPECT_NE(page.find(R"(data-figure="0/funnel/MAX/Interstitial/requested">2<)"), std::string::npos);
    EXPECT_NE(page.find(R"(data-figure="0/errors/MAX/Interstitial/204 No Fill">1<)"), std::string::npos);
}

TEST(SessionReport, RunsScenesLevelsAndAdsOnTheTimeline) {
    testing_support::TempDir data;
    const auto scene = [](const char* name, double t) {
        return R"({"service":"game","event":"LoadScene","kind":"scene","time":)" + std::to_string(t) +
               R"(,"parameters":{"scene":")" + name + R"(","buildIndex":0},"outcome":"loaded"})";
    };
    // The stage pairs a start with its end, so "Started" and "Completed" must carry the same stage
    // to become one level.
    const auto level = [](const char* type, const char* stage, double t) {
        return call(
            "bytebrew", "NewProgressionEvent", t,
            std::string(R"({"environment":"Female","progressionType":")") + type + R"(","stage":")" + stage + "\"}",
            "sent");
    };
    const std::string unit = R"({"adUnitId":"u"})";
    // The first launch ends at 70 s and the next record is at 0.5 s. That step backwards is the
    // sign of a new run, as the log has no other mark between launches.
    writeLines(
        data / "events.jsonl",
        {scene("Splash", 0), scene("GamePlay", 10), level("Started", "Cutting", 12), level("Completed", "Cutting", 40),
         level("Started", "Dyeing", 50), callback("max", "INTER.OnAdDisplayedEvent", 60, unit),
         callback("max", "INTER.OnAdHiddenEvent", 65, unit), call("max", "ShowInterstitial", 70, unit, "failed: -23"),
         // The next launch: service time starts again.
         scene("Splash", 0.5), level("Started", "Cutting", 5), level("Failed", "Cutting", 8),
         callback("max", "INTER.OnAdDisplayFailedEvent", 9, R"({"error":{"code":-23,"message":"x"}})")});
    const SessionFigures f = snipwell::report::readSessionFigures(data.path());
    // The checks below index into runs, so the test has to stop here if the split went wrong.
    ASSERT_EQ(f.runs.size(), 2u);

    const auto& first = f.runs[0];
    // The run ends at its latest record, the failed ShowInterstitial call at 70, although that
    // call opens no ad span.
    EXPECT_DOUBLE_EQ(first.end, 70);
    ASSERT_EQ(first.scenes.size(), 2u);
    EXPECT_EQ(first.scenes[0].label, "Splash");
    // A scene has no closing record of its own, so the start of GamePlay at 10 ends Splash.
    EXPECT_DOUBLE_EQ(first.scenes[0].end, 10);
    EXPECT_DOUBLE_EQ(first.scenes[1].end, 70);  // the last scene lasts to the run's end
    ASSERT_EQ(first.levels.size(), 2u);
    EXPECT_EQ(first.levels[0].outcome, "won");
    EXPECT_DOUBLE_EQ(first.levels[0].end, 40);
    // Dyeing starts at 50 and gets no result before the launch ends, so it stays open and is
    // closed at the run's end, 70.
    EXPECT_EQ(first.levels[1].outcome, "unfinished");
    EXPECT_DOUBLE_EQ(first.levels[1].end, 70);
    // The display at 60 and the hide at 65 form one span. The refused show at 70 adds none.
    ASSERT_EQ(first.ads.size(), 1u);
    EXPECT_DOUBLE_EQ(first.ads[0].start, 60);
    EXPECT_DOUBLE_EQ(first.ads[0].end, 65);

    const auto& second = f.runs[1];
    ASSERT_EQ(second.levels.size(), 1u);
    EXPECT_EQ(second.levels[0].outcome, "failed");
    ASSERT_EQ(second.ads.size(), 1u);
    // A display failure gives an entry of its own, marked as failed, without a displayed event
    // before it.
    EXPECT_TRUE(second.ads[0].failed);
    // The totals run over both launches: Cutting, Dyeing and Cutting again were started, one was
    // won and one failed, which leaves Dyeing unfinished.
    EXPECT_EQ(f.levelsStarted, 3u);
    EXPECT_EQ(f.levelsWon, 1u);
    EXPECT_EQ(f.levelsFailed, 1u);
}

TEST(SessionReport, HostileAndBrokenFilesAreEscapedNamedAndLeftAlone) {
    testing_support::TempDir data;
    // Five lines with three fates: the scene and the two analytics calls are records, the plain
    // text is unreadable, and the last line is well-formed JSON whose 70 nested arrays exceed the
    // reader's depth limit, so it is skipped.
    writeLines(
        data / "events.jsonl",
        {R"({"service":"game","event":"LoadScene","kind":"scene","time":1,"parameters":{"scene":"<script>alert(1)</script>"},"outcome":"loaded"})",
         "not json at all",
         call("analytics", "LogEvent", 2,
              R"({"name":"AdPaid","parameters":{"Placeholder":"<b onmouseover='x'>","Revenue":0.5}})", "stored"),
         call("analytics", "LogEvent", 2, R"({"name":"\"><img src=x>"})", "stored"),
         R"({"service":"max","event":"LoadInterstitial","kind":"call","time":3,"parameters":)" + std::string(70, '[') +
             std::string(70, ']') + "}"});
    std::ofstream(data / "consent.json") << "{ torn";
    std::ofstream(data / "remote_config.json") << R"({"active": {"Key<i>": "v&\"alue"}})";
    // A folder in the place of a file exists but can't be read as one, which is a different
    // failure from the torn JSON in consent.json.
    std::filesystem::create_directory(data / "prefs.json");
    std::set<std::string> before;
    // Directory order is unspecified, so the paths go into a set to be comparable with the second
    // listing. A file moved aside or a new backup would change it.
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) before.insert(entry.path().string());

    const SessionFigures f = snipwell::report::readSessionFigures(data.path());
    EXPECT_EQ(f.records, 3u);
    EXPECT_EQ(f.unreadable, 1u);
    EXPECT_EQ(f.skipped, 1u);  // nested beyond the limit
    ASSERT_EQ(f.problems.size(), 2u);
    EXPECT_NE(f.problems[0].find("prefs.json"), std::string::npos);
    EXPECT_NE(f.problems[1].find("consent.json"), std::string::npos);
    // The model keeps the text exactly as it was read. Escaping belongs to the page, so other
    // users of the figures see the real key and value.
    EXPECT_EQ(f.remoteConfig.active.at("Key<i>"), "v&\"alue");

    const std::string page = snipwell::report::reportPage({f});
    for (const char* raw : {"<script>alert", "<img src=x>", "<b onmouseover", "Key<i>", "v&\"alue"})
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    // Finding the escaped form shows that the text was displayed and not merely dropped, which the
    // search for raw forms couldn't tell.
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;b onmouseover=&#39;x&#39;&gt;"), std::string::npos);
    // This covers the page's own markup as well: it contains no script element at all.
    EXPECT_EQ(page.find("<script"), std::string::npos);

    // Nothing moved aside or repaired: the report only reads.
    std::set<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) after.insert(entry.path().string());
    EXPECT_EQ(after, before);
}

TEST(SessionReport, EscapingCoversMarkupAndBytesThatAreNotUtf8) {
    // Each invalid byte becomes its own U+FFFD (EF BF BD), so the two-byte overlong form gives two
    // marks and the three-byte surrogate gives three. The length 4 is needed because the text
    // contains a zero byte, and the expected literal is split because the "b" would otherwise be
    // read as part of the hex escape.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a<b>&\"'", "a&lt;b&gt;&amp;&quot;&#39;"},
        {"caf\xC3\xA9 \xE2\x9C\x82", "caf\xC3\xA9 \xE2\x9C\x82"},  // UTF-8 kept
        {"x\xFFy", "x\xEF\xBF\xBDy"},                              // a stray byte
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xE2\x9C", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // cut short
        {std::string("a\0b\x1b", 4),
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},  // control characters
    };
    for (const auto& c : cases) EXPECT_EQ(snipwell::report::escapeHtml(c.in), c.out);
}

TEST(SessionReport, AFolderWithoutALogSaysSo) {
    testing_support::TempDir data;
    const SessionFigures f = snipwell::report::readSessionFigures(data.path());
    // The folder is empty, yet the log is the one thing reported, so missing consent, preference
    // or configuration files are not problems in themselves.
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_EQ(f.problems[0], "no event log (events.jsonl)");
    EXPECT_NE(snipwell::report::reportPage({f}).find("no event log"), std::string::npos);
}

}  // namespace
