// The executable's start-up from an empty data folder, read back from events.jsonl: consent,
// Firebase and the remote values, the SDK starts, the network start and the start-up app-open ad
// (or its wait), then the menu and a played game. The same with the connection off, consent
// denied, the fetch failing and the app-open ad never filling.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/self_finishing_assets.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

using testing_support::SelfFinishingAssets;

struct StartupRecord {
    frontend_test::RunResult result;
    std::vector<std::string> events;  // "service event"
    json prefs;
    /// Index of the first event `name` at or after `from`; -1 when absent.
    int find(const std::string& name, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < events.size(); ++i)
            if (events[i] == name) return static_cast<int>(i);
        return -1;
    }
    bool has(const std::string& name) const { return find(name) >= 0; }
    /// Each name found after the one before it.
    void expectInOrder(const std::vector<std::string>& names) const {
        int at = -1;
        for (const auto& n : names) {
            const int next = find(n, at + 1);
            ASSERT_GE(next, 0) << n << " missing after the previous step";
            at = next;
        }
    }
    bool printed(const std::string& text) const { return result.output.find(text) != std::string::npos; }
};

class StartupRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { assets = new SelfFinishingAssets; }
    static void TearDownTestSuite() {
        delete assets;
        assets = nullptr;
    }
    static StartupRecord run(std::vector<std::string> extra) {
        testing_support::TempDir data;
        std::vector<std::string> args{"--headless",         "--assets",   assets->path(), "--data-dir",
                                      data.path().string(), "--autoplay", "--until",      "game-complete",
                                      "--seconds",          "3600",       "--seed",       "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        StartupRecord r{frontend_test::runSnipwell(args), {}, {}};
        r.prefs = json::parse(std::ifstream(data.path() / "prefs.json"), nullptr, false);
        std::ifstream events(data.path() / "events.jsonl");
        for (std::string line; std::getline(events, line);) {
            const json e = json::parse(line, nullptr, false);
            if (e.is_object()) r.events.push_back(e.value("service", "") + " " + e.value("event", ""));
        }
        return r;
    }
    static void expectMenuAndGame(const StartupRecord& r) {
        EXPECT_EQ(r.result.exitCode, 0) << r.result.output;
        EXPECT_TRUE(r.printed("pressing 'Canvas/GamePanel/PlayButton'")) << "the main menu was reached";
        EXPECT_TRUE(r.printed("game complete: levels 1 to 5 won")) << r.result.output;
    }
    static SelfFinishingAssets* assets;
};
SelfFinishingAssets* StartupRun::assets = nullptr;

TEST_F(StartupRun, AFreshInstallStartsEverythingInOrderThenShowsTheStartupAd) {
    const StartupRecord r = run({});
    expectMenuAndGame(r);
    r.expectInOrder({"consent ConsentInformation.Update",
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
                     "bytebrew NewProgressionEvent"});
    r.expectInOrder({"max LoadInterstitial", "max INTER.OnAdLoadedEvent"});
    r.expectInOrder({"max LoadRewardedAd", "max REWARDED.OnAdLoadedEvent"});
    // Nothing is configured on the server: every format is MAX's, so Google Mobile Ads never starts.
    EXPECT_FALSE(r.has("admob Initialize"));
    EXPECT_TRUE(r.printed("Vantrel: Admob Not Inited for Banners."));
    EXPECT_TRUE(r.printed("SDK VERSION: "));
    EXPECT_EQ(r.prefs.value("SDKsessionNumber", 0), 1);
    // SDKInfo is asked for at initialisation, before Firebase is ready, and goes out once it is.
    EXPECT_TRUE(r.printed("Vantrel: FBEvent Loged Parameterized: SDKInfo Version Vantrel_2_6"));
    EXPECT_TRUE(r.has("bytebrew InitializationFinished"));
    EXPECT_TRUE(r.printed("Vantrel: FirebaseFetchData:Complete: "));
}

TEST_F(StartupRun, OfflineTheStartupAdFailsAndTheMenuLoadsAtOnce) {
    const StartupRecord r = run({"--offline"});
    expectMenuAndGame(r);
    r.expectInOrder({"firebase CheckAndFixDependenciesAsync.result", "remoteconfig FetchAsync.done",
                     "remoteconfig ActivateAsync.done", "max OnSdkInitializedEvent", "max LoadInterstitial",
                     "max LoadRewardedAd", "max LoadAppOpenAd", "max APPOPEN.OnAdLoadFailedEvent"});
    EXPECT_FALSE(r.has("max ShowAppOpenAd"));
    // The format loads fail without a connection and are tried again later.
    r.expectInOrder({"max INTER.OnAdLoadFailedEvent", "max LoadInterstitial"});
    r.expectInOrder({"max REWARDED.OnAdLoadFailedEvent", "max LoadRewardedAd"});
    EXPECT_TRUE(r.printed("Vantrel: Setting LAST at onOpenAdFailed"));
}

TEST_F(StartupRun, ConsentDeniedStartsNoFirebaseAndNoAdNetwork) {
    const StartupRecord r =
        run({"--sandbox", assets->writeFile(R"({"consent": {"status": "Required", "userDeclines": true}})")});
    expectMenuAndGame(r);
    EXPECT_TRUE(r.has("consent LoadAndShowConsentFormIfRequired.onDismissed"));
    EXPECT_FALSE(r.has("firebase CheckAndFixDependenciesAsync"));
    EXPECT_FALSE(r.has("max InitializeSdk"));
    EXPECT_FALSE(r.has("max LoadAppOpenAd"));
    // The screens' interstitial gate asks whether one is ready, which asks for a load: the network,
    // never started, refuses every one.
    EXPECT_FALSE(r.has("max INTER.OnAdLoadedEvent"));
    EXPECT_FALSE(r.has("max ShowInterstitial"));
    EXPECT_FALSE(r.has("max LoadRewardedAd"));
}

TEST_F(StartupRun, AFailedFetchStillActivatesAndStartsTheNetworks) {
    const StartupRecord r = run({"--sandbox", assets->writeFile(R"({"remoteConfig": {"fetchFails": true}})")});
    expectMenuAndGame(r);
    r.expectInOrder({"remoteconfig FetchAsync.done", "remoteconfig ActivateAsync", "bytebrew InitializeByteBrew",
                     "max InitializeSdk", "max LoadInterstitial", "max LoadRewardedAd", "max LoadAppOpenAd"});
}

TEST_F(StartupRun, AnAppOpenAdThatNeverFillsEndsItsWaitWithTheMenu) {
    const StartupRecord r = run({"--sandbox", assets->writeFile(R"({"max": {"fillRate": 0.0}})")});
    expectMenuAndGame(r);
    r.expectInOrder(
        {"max LoadInterstitial", "max LoadRewardedAd", "max LoadAppOpenAd", "max APPOPEN.OnAdLoadFailedEvent"});
    EXPECT_FALSE(r.has("max ShowAppOpenAd"));
}

}  // namespace
