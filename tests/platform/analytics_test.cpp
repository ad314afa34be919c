// The Firebase Analytics stand-in: its naming rules answered without throwing, and events kept
// on disk until a simulated upload succeeds.

#include <gtest/gtest.h>

#include "platform/firebase/simulated_analytics.h"
#include "service_test_support.h"

namespace {

using snipwell::SimulatedAnalytics;
using snipwell::firebase::Parameter;

struct NameCase {
    // Becomes the end of the generated test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    std::string value;
    // True checks the value as an event name, false as a parameter name; the two have different
    // reserved words.
    bool event;
    bool ok;
};

class AnalyticsNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AnalyticsNames, FollowTheServicesRules) {
    // An empty error text means that the name is accepted. Only that is compared, not the wording
    // of the error.
    EXPECT_EQ(SimulatedAnalytics::nameError(GetParam().value, GetParam().event).empty(), GetParam().ok);
}

// The cases come in pairs around each limit: 40 characters pass and 41 fail, and "session_start"
// is refused as an event but accepted as a parameter.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsNames,
    ::testing::Values(NameCase{"plain", "AdImpression", true, true},
                      NameCase{"underscores", "ad_impression", true, true},
                      NameCase{"forty", std::string(40, 'a'), true, true},
                      NameCase{"fortyOne", std::string(41, 'a'), true, false}, NameCase{"empty", "", true, false},
                      NameCase{"digitFirst", "0Level", true, false}, NameCase{"underscoreFirst", "_x", true, false},
                      NameCase{"dash", "Level-1", true, false}, NameCase{"space", "Level 1", false, false},
                      NameCase{"firebasePrefix", "firebase_x", true, false},
                      NameCase{"googlePrefix", "google_x", false, false}, NameCase{"gaPrefix", "ga_x", true, false},
                      NameCase{"reservedEvent", "session_start", true, false},
                      NameCase{"reservedNameIsAFineParameter", "session_start", false, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Analytics, BadEventsAreDroppedAndBadParametersLeftOutWithTheErrorsRecorded) {
    service_test::Runtime rt;
    SimulatedAnalytics a(rt.runtime, {}, "");
    // A reserved name loses the whole event, whereas a bad parameter further down costs only
    // itself.
    a.LogEvent("first_open");
    std::vector<Parameter> params;
    // 27 numbers and the long text below make 28 parameters. 25 are kept, so "Many" loses three:
    // the two numbers beyond the limit and the text.
    for (int i = 0; i < 27; ++i) params.emplace_back("p" + std::to_string(i), i);
    // One character over the limit; the 100-character text in "Fine" is kept whole.
    params.emplace_back("long", std::string(101, 'x'));
    a.LogEvent("Many", params);
    a.LogEvent("Fine", {Parameter("Revenue", 1.5), Parameter("Currency", "USD"), Parameter("bad name", "x"),
                        Parameter("Text", std::string(100, 'y'))});
    ASSERT_EQ(a.logged().size(), 2u);
    EXPECT_EQ(a.logged()[0].parameters.size(), 25u);
    // "bad name" is gone and the others keep their order, which ordered_json takes into account
    // when comparing.
    EXPECT_EQ(a.logged()[1].parameters,
              nlohmann::ordered_json::parse(R"({"Revenue": 1.5, "Currency": "USD", "Text": ")" + std::string(100, 'y') +
                                            "\"}"));
    // One error for "first_open", two for the surplus numbers, one for the long text and one for
    // "bad name".
    EXPECT_EQ(a.errors().size(), 1u + 2u + 1u + 1u);
    EXPECT_EQ(rt.events("analytics"),
              (std::vector<std::string>{"LogEvent: dropped: event \"first_open\" is a reserved event name",
                                        "LogEvent: stored with errors", "LogEvent: stored with errors"}));
}

TEST(Analytics, EventsStayOnDiskUntilAnUploadSucceeds) {
    service_test::Runtime rt;
    // Captured by reference below, so changing it later switches the network for an instance that
    // is already running.
    bool online = false;
    const auto file = rt.dir.path() / "analytics_pending.jsonl";
    snipwell::AnalyticsSandbox s;
    s.uploadIntervalSeconds = 10;
    {
        SimulatedAnalytics a(rt.runtime, s, file, [&] { return online; });
        a.LogEvent("LevelStart", "LevelNo", int64_t{3});
        a.LogEvent("AdPaid");
        // Passes the 10 s upload interval, so an upload falls due while offline and must leave
        // both events pending.
        rt.advance(11);
        EXPECT_EQ(a.pendingCount(), 2u);  // offline: kept
    }                                     // the game ends (or crashes) before an upload
    // A new instance on the same file stands for the next game start and picks up the two events
    // from disk.
    SimulatedAnalytics next(rt.runtime, s, file, [&] { return online; });
    EXPECT_EQ(next.pendingCount(), 2u);
    online = true;
    rt.advance(11);
    EXPECT_EQ(next.pendingCount(), 0u);
    EXPECT_EQ(next.uploadedCount(), 2u);
    // The upload empties the file but leaves it in place; file_size would throw if it were
    // missing.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(Analytics, CollectionSwitchedOffDropsEvents) {
    service_test::Runtime rt;
    SimulatedAnalytics a(rt.runtime, {}, "");
    // Events logged while collection is off are not stored for later either: both the log and the
    // pending count stay empty.
    a.SetAnalyticsCollectionEnabled(false);
    a.LogEvent("AdPaid");
    EXPECT_TRUE(a.logged().empty());
    EXPECT_EQ(a.pendingCount(), 0u);
}

}  // namespace
