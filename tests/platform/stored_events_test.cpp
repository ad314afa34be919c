// The analytics events a run leaves for upload are read back line by line within limits: lines
// that hold no event are skipped with one message, and a torn last line does not swallow the next
// event.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/firebase/simulated_analytics.h"
#include "platform/runtime/data_limits.h"
#include "platform/service_test_support.h"

namespace {

using snipwell::SimulatedAnalytics;

// Checks how stored analytics lines are counted and how a file with a torn end is carried on. The
// first test hands text straight to readStoredEvents; the second starts a SimulatedAnalytics on a
// prepared file, logs one event and reads the file again.
TEST(StoredAnalyticsEvents, OnlyLinesThatHoldAnEventCount) {
    // The name alone fills the limit, so the JSON around it takes the line past it.
    const std::string tooLong = "{\"name\":\"" + std::string(snipwell::data_limits::kPendingLine, 'a') + "\"}";
    const struct {
        std::string text;
        // A blank line counts as neither: the second row has three lines, two events and nothing
        // skipped.
        size_t events, skipped;
    } files[] = {
        {"", 0, 0},
        {"{\"name\":\"a\"}\n\n{\"name\":\"b\",\"parameters\":{}}\n", 2, 0},
        {"{\"name\":\"a\"}\n{\"na", 1, 1},
        {"[1]\n{\"name\":1}\nnot json\n" + tooLong + "\n", 0, 4},
        {"{\"name\":" + std::string(100, '[') + std::string(100, ']') + "}\n{\"name\":\"c\"}", 1, 1},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.text.substr(0, 40));
        const auto stored = SimulatedAnalytics::readStoredEvents(f.text);
        EXPECT_EQ(stored.events, f.events);
        EXPECT_EQ(stored.skipped, f.skipped);
    }
}

TEST(StoredAnalyticsEvents, ATornLastLineIsEndedBeforeTheNextEvent) {
    service_test::Runtime rt;
    const auto file = rt.dir.path() / "analytics_pending.jsonl";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the analytics object reads it.
    std::ofstream(file) << "{\"name\":\"a\"}\n{\"name\":\"to";
    snipwell::AnalyticsSandbox s;
    s.uploadIntervalSeconds = 100;
    SimulatedAnalytics a(rt.runtime, s, file, [] { return false; });
    EXPECT_EQ(a.pendingCount(), 1u);
    EXPECT_TRUE(rt.console.has("analytics: '" + file.string() + "': 1 line holding no event skipped"));
    a.LogEvent("AdPaid");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The whole event, the torn piece and the new event each have a line; without the added line
    // break the last two would share one and both be lost. No service time passes after LogEvent,
    // so it must write at once.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("name"), "AdPaid");
    EXPECT_EQ(SimulatedAnalytics::readStoredEvents(std::string(lines[0] + "\n" + lines[2] + "\n")).events, 2u);
}

}  // namespace
