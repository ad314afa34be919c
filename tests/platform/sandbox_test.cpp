// The sandbox file: the documented example reads without a complaint, bad fields are named and
// keep their defaults, and the whole platform follows it (and --offline).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/headless_app.h"
#include "platform/event_table.h"
#include "platform/googlemobileads/simulated_google_mobile_ads.h"
#include "platform/reachability/simulated_reachability.h"
#include "platform/sandbox/sandbox.h"
#include "platform/simulated_platform.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"
#include "services/reachability/reachability.h"
#include "support/test_world.h"

namespace {

TEST(Sandbox, TheDocumentedExampleReadsWithoutErrors) {
    std::vector<std::string> errors;
    const snipwell::Sandbox sb = snipwell::loadSandbox(SNIPWELL_ASSETS_DIR "/sandbox.example.json", errors);
    EXPECT_TRUE(errors.empty()) << errors[0];
    // A unit listed in the file gets its own settings, while the unlisted "other" below gets the
    // default fill rate.
    EXPECT_EQ(sb.admob.unit("ca-app-pub-1234567890123456/2222222222").forcedError, 3);
    EXPECT_EQ(sb.admob.unit("other").fillRate, 1.0);
    EXPECT_EQ(sb.max.steering.faults.size(), 2u);
    EXPECT_EQ(sb.reachability.changes.size(), 2u);
    // The template's path comes back under the assets folder, where the sandbox file itself lies,
    // so it doesn't depend on the working directory.
    EXPECT_EQ(sb.remoteConfig.templateFile, std::filesystem::path(SNIPWELL_ASSETS_DIR) / "remote_config_template.json");
}

// Each row holds one mistake and the one message expected for it. The message starts with the path
// of the field, except where the text as a whole isn't usable.
struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

class SandboxErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(SandboxErrors, NameTheFieldAndKeepTheDefault) {
    std::vector<std::string> errors;
    const snipwell::Sandbox sb = snipwell::parseSandbox(GetParam().text, "/base", errors);
    // Stops the test before errors[0] is read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().error);
    // A bad value is neither clamped nor partly applied: 1.5 or "all" leaves the fill rate at 1.0,
    // and the status "Maybe" leaves NotRequired.
    EXPECT_EQ(sb.admob.defaults.fillRate, 1.0);
    EXPECT_EQ(sb.consent.status, "NotRequired");
}

// A misspelt key is reported as an unknown setting, both inside a section and at the top level,
// and list entries are named by index, as in max.faults[0]. The lambda turns the row's name into
// the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, SandboxErrors,
    ::testing::Values(
        BadCase{"notJson", "{", "not valid JSON"}, BadCase{"notObject", "[1]", "expected a JSON object"},
        BadCase{"range", R"({"admob": {"fillRate": 1.5}})", "admob.fillRate: expected a number from 0 to 1"},
        BadCase{"type", R"({"admob": {"fillRate": "all"}})", "admob.fillRate: expected a number from 0 to 1"},
        BadCase{"unknown", R"({"admob": {"filRate": 1}})", "admob.filRate: unknown setting"},
        BadCase{"section", R"({"consent": 3})", "consent: expected an object"},
        BadCase{"choice", R"({"consent": {"status": "Maybe"}})",
                "consent.status: expected one of NotRequired, Required, Obtained, Unknown"},
        BadCase{"fault", R"({"max": {"faults": [{"callback": "x", "fault": "sometimes"}]}})",
                "max.faults[0].fault: expected one of duplicate, out_of_order, late, never"},
        BadCase{"storeCode", R"({"review": {"launchError": "Oops"}})",
                "review.launchError: expected one of NoError, PlayStoreNotFound, ErrorRequestingFlow, "
                "ErrorLaunchingFlow"},
        BadCase{"code", R"({"admob": {"error": 2.5}})", "admob.error: expected a whole number from -100000 to 100000"},
        BadCase{"topLevel", R"({"ofline": true})", "ofline: unknown setting"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SimulatedPlatform, InstallsEveryServiceAndFollowsTheSandboxAndOffline) {
    testing_support::TestWorld w;
    w.console.setEcho(false);
    snipwell::PlatformOptions options;
    options.sandbox.offline = true;
    // A fill rate of 0 makes requests fail with code 3 once online. Together with offline, it lets
    // the test see which of the two is checked first.
    options.sandbox.admob.defaults.fillRate = 0.0;
    options.assetsDir = SNIPWELL_ASSETS_DIR;
    {
        // The platform lives in its own block because its destructor takes the services out again,
        // which is checked right after the block.
        snipwell::SimulatedPlatform platform(*w.world, w.dataDir.path(), w.console, options);
        const snipwell::OutsideServices& s = snipwell::outsideServices();
        ASSERT_TRUE(s.googleMobileAds && s.consent && s.appLovinMax && s.firebaseApp && s.analytics && s.remoteConfig &&
                    s.messaging && s.appsFlyer && s.review && s.appUpdate && s.notifications && s.permissions &&
                    s.androidClasses && s.reachability && s.clock);
        EXPECT_FALSE(s.reachability->isReachable());
        EXPECT_EQ(w.app->internetReachability(), engine::InternetReachability::NotReachable);
        std::optional<int> code;
        s.googleMobileAds->LoadInterstitialAd(
            "ca-app-pub-1234567890123456/1234567890", {},
            [&](auto, std::optional<snipwell::gma::LoadAdError> e) { code = e->code; });
        w.runFor(2.0);
        EXPECT_EQ(code, 2);  // offline comes before the fill rate
        // Changing reachability on the running platform must affect the next request, with no
        // restart. The code then moves from 2 to 3, so the second callback has to have run.
        platform.reachability().set(engine::InternetReachability::ViaLocalAreaNetwork);
        s.googleMobileAds->LoadInterstitialAd(
            "ca-app-pub-1234567890123456/1234567890", {},
            [&](auto, std::optional<snipwell::gma::LoadAdError> e) { code = e->code; });
        w.runFor(2.0);
        EXPECT_EQ(code, 3);
    }
    EXPECT_FALSE(snipwell::outsideServices().googleMobileAds);

    // The log is read after the platform is gone, so the records of its whole life can be in it.
    std::ifstream log(w.dataDir.path() / "events.jsonl");
    std::ostringstream table;
    snipwell::EventTableOptions only;
    // Limits the table to AdMob's records, which is why the word "reachability" must not appear in
    // the output.
    only.service = "admob";
    snipwell::writeEventTable(log, table, only, true);
    const std::string text = table.str();
    EXPECT_NE(text.find("LoadInterstitialAd.onLoaded"), std::string::npos);
    EXPECT_NE(text.find("error={\"code\":3,\"message\":\"No fill.\"}"), std::string::npos);
    EXPECT_EQ(text.find("reachability"), std::string::npos);
}

/// Cells placed at the table's column starts (0, 10, 24, 34, 79 and 108), at least a space apart.
std::string atColumns(const std::vector<std::string>& cells) {
    const size_t starts[] = {0, 10, 24, 34, 79, 108};
    std::string row;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Pads up to the column's start, or adds a single space when the text already reaches it:
        // "1.250" is 5 characters long and gets 5 spaces to reach column 10. There are six starts,
        // so a row may have at most six cells.
        if (i > 0) row.append(row.size() < starts[i] ? starts[i] - row.size() : 1, ' ');
        row += cells[i];
    }
    return row;
}

TEST(EventTable, ShowsTimeServiceEventOutcomeAndParametersAndWaitsForATornLastLine) {
    // Two complete records with an unreadable line between them, then a record that breaks off
    // without a newline, as when the writer is still busy with it.
    std::istringstream in(
        R"({"service":"max","event":"LoadInterstitial","kind":"call","time":1.25,"parameters":{"adUnitId":"u"},"outcome":"requested"})"
        "\nnot json\n"
        R"({"service":"bytebrew","event":"NewCustomEvent","kind":"call","time":2,"parameters":{},"outcome":"sent","initialized":true})"
        "\n{\"service\":\"max\",\"ev");
    std::ostringstream out;
    const size_t consumed = snipwell::writeEventTable(in, out, {}, true);
    std::vector<std::string> rows;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) rows.push_back(l);
    // Times get three decimals, so 1.25 prints as 1.250. The unreadable line keeps its place with
    // a "?" for the time. "initialized" lies outside "parameters" in the record but is shown in
    // that column. The torn line yields no row.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        atColumns({"TIME", "SERVICE", "KIND", "EVENT", "OUTCOME", "PARAMETERS"}),
                        atColumns({"1.250", "max", "call", "LoadInterstitial", "requested", "adUnitId=u"}),
                        atColumns({"?", "(unreadable line: not json)"}),
                        atColumns({"2.000", "bytebrew", "call", "NewCustomEvent", "sent", "initialized=true"}),
                    }));
    // The count stops just after the last newline, so a caller can resume there and read the torn
    // line once it is complete.
    EXPECT_EQ(consumed, in.str().rfind('\n') + 1);
}

}  // namespace
