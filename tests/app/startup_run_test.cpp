// The executable's start-up from an empty data folder, read back from events.jsonl: consent,
// Firebase and the remote values, the SDK starts, the network start and the start-up app-open ad
// (or its wait), then the menu and a played game. The same with the connection off, consent
// denied, the fetch failing and the app-open ad never filling.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/self_finishing_runs.h"
#include "support/test_world.h"

namespace {

using Events = std::vector<std::string>;

struct StartupCase {
    const char* name;
    /// Extra options; a sandbox text is written beside the assets and handed over with --sandbox.
    std::vector<std::string> flags = {};
    std::string sandbox = {};
    /// Each list is found in the event log in its order.
    std::vector<Events> inOrder = {};
    Events sent = {}, neverSent = {};
    std::vector<std::string> printed = {};
    /// "SDKsessionNumber" after the run: Firebase counts the session when it starts.
    int sessionNumber = 1;
};

class StartupRun : public testing_support::SelfFinishingRuns<StartupCase> {};

TEST_P(StartupRun, ReachesTheMenuAndWinsTheGame) {
    const StartupCase& c = GetParam();
    std::vector<std::string> extra = c.flags;
    if (!c.sandbox.empty()) extra.insert(extra.end(), {"--sandbox", assets().writeFile(c.sandbox)});
    testing_support::TempDir data;
    const testing_support::GameRunRecord r = playGame(data.path(), 1, 3600, extra);
    EXPECT_EQ(r.result.exitCode, 0) << r.result.output;
    EXPECT_TRUE(r.printed("pressing 'Canvas/GamePanel/PlayButton'")) << "the main menu was reached";
    EXPECT_TRUE(r.printed("game complete: levels 1 to 5 won")) << r.result.output;
    EXPECT_EQ(r.prefs.value("SDKsessionNumber", 0), c.sessionNumber);
    for (const Events& order : c.inOrder) r.expectInOrder(order);
    for (const std::string& e : c.sent) EXPECT_TRUE(r.has(e)) << e;
    for (const std::string& e : c.neverSent) EXPECT_FALSE(r.has(e)) << e;
    for (const std::string& line : c.printed) EXPECT_TRUE(r.printed(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StartupRun,
    ::testing::Values(
        StartupCase{.name = "AFreshInstallStartsEverythingInOrderThenShowsTheStartupAd",
                    .inOrder = {{"consent ConsentInformation.Update",
                                 "consent ConsentInformation.Update.onUpdated",
                                 "firebase CheckAndFixDependenciesAsync",
                                 "firebase CheckAndFixDependenciesAsync.result",
                                 "remoteconfig SetDefaultsAsync",
                                 "remoteconfig FetchAsync",
                                 "remoteconfig FetchAsync.done",
                                 "remoteconfig ActivateAsync.done",
                                 "bytebrew InitializeByteBrew",
                                 "appsflyer initSDK",
                                 "max InitializeSdk",
                                 "max OnSdkInitializedEvent",
                                 "max LoadInterstitial",
                                 "max LoadRewardedAd",
                                 "max LoadAppOpenAd",
                                 "max APPOPEN.OnAdLoadedEvent",
                                 "max ShowAppOpenAd",
                                 "max APPOPEN.OnAdDisplayedEvent",
                                 "max APPOPEN.OnAdHiddenEvent",
                                 "bytebrew NewProgressionEvent"},
                                {"max LoadInterstitial", "max INTER.OnAdLoadedEvent"},
                                {"max LoadRewardedAd", "max REWARDED.OnAdLoadedEvent"}},
                    .sent = {"bytebrew InitializationFinished"},
                    // Nothing is configured on the server: every format is MAX's, so Google Mobile Ads never starts.
                    .neverSent = {"admob Initialize"},
                    // SDKInfo is asked for at initialisation, before Firebase is ready, and goes out once it is.
                    .printed = {"Vantrel: Admob Not Inited for Banners.",
                                "SDK VERSION: ", "Vantrel: FBEvent Loged Parameterized: SDKInfo Version Vantrel_2_6",
                                "Vantrel: FirebaseFetchData:Complete: "}},
        StartupCase{.name = "OfflineTheStartupAdFailsAndTheMenuLoadsAtOnce",
                    .flags = {"--offline"},
                    .inOrder = {{"firebase CheckAndFixDependenciesAsync.result", "remoteconfig FetchAsync.done",
                                 "remoteconfig ActivateAsync.done", "max OnSdkInitializedEvent", "max LoadInterstitial",
                                 "max LoadRewardedAd", "max LoadAppOpenAd", "max APPOPEN.OnAdLoadFailedEvent"},
                                // The format loads fail without a connection and are tried again later.
                                {"max INTER.OnAdLoadFailedEvent", "max LoadInterstitial"},
                                {"max REWARDED.OnAdLoadFailedEvent", "max LoadRewardedAd"}},
                    .neverSent = {"max ShowAppOpenAd"},
                    .printed = {"Vantrel: Setting LAST at onOpenAdFailed"}},
        StartupCase{.name = "ConsentDeniedStartsNoFirebaseAndNoAdNetwork",
                    .sandbox = R"({"consent": {"status": "Required", "userDeclines": true}})",
                    .sent = {"consent LoadAndShowConsentFormIfRequired.onDismissed"},
                    // The screens' interstitial gate asks whether one is ready, which asks for a load: the
                    // network, never started, refuses every one.
                    .neverSent = {"firebase CheckAndFixDependenciesAsync", "max InitializeSdk", "max LoadAppOpenAd",
                                  "max INTER.OnAdLoadedEvent", "max ShowInterstitial", "max LoadRewardedAd"},
                    .sessionNumber = 0},
        StartupCase{
            .name = "AFailedFetchStillActivatesAndStartsTheNetworks",
            .sandbox = R"({"remoteConfig": {"fetchFails": true}})",
            .inOrder = {{"remoteconfig FetchAsync.done", "remoteconfig ActivateAsync", "bytebrew InitializeByteBrew",
                         "max InitializeSdk", "max LoadInterstitial", "max LoadRewardedAd", "max LoadAppOpenAd"}}},
        StartupCase{.name = "AnAppOpenAdThatNeverFillsEndsItsWaitWithTheMenu",
                    .sandbox = R"({"max": {"fillRate": 0.0}})",
                    .inOrder = {{"max LoadInterstitial", "max LoadRewardedAd", "max LoadAppOpenAd",
                                 "max APPOPEN.OnAdLoadFailedEvent"}},
                    .neverSent = {"max ShowAppOpenAd"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
