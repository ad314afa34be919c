// The AdsDemo scene on the simulated networks: every format is requested through the facade on
// both networks and the whole exchange lands in the event log.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/read_file.h"
#include "monetization/demo/ads_demo.h"
#include "monetization/register_monetization_types.h"
#include "platform/event_table.h"
#include "platform/simulated_platform.h"
#include "services/outside_services.h"
#include "support/test_world.h"

namespace {

struct DemoRun {
    int interstitialsClosed = 0;
    int rewardsGranted = 0;
    int rewardsFailed = 0;
    std::string events;
};

DemoRun runDemo(snipwell::PlatformOptions options) {
    testing_support::TestWorld w([](engine::TypeRegistry& r) { vantrel::registerMonetizationTypes(r); });
    w.console.setEcho(false);
    options.assetsDir = SNIPWELL_ASSETS_DIR;
    DemoRun run;
    {
        snipwell::SimulatedPlatform platform(*w.world, w.dataDir.path(), w.console, options);
        std::string error;
        const auto text =
            engine::readFile(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "scenes/AdsDemo.json", 1 << 20, error);
        EXPECT_TRUE(text) << error;
        EXPECT_EQ(w.loadText(text.value_or("{}"), "AdsDemo.json"), "");
        // Frames at a pace a worker thread can keep up with, as on a device.
        for (int frame = 0; frame < 150 * 60; ++frame) {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (auto* demo = w.world->findComponent<vantrel::AdsDemo>()) {
            run.interstitialsClosed = demo->interstitialsClosed;
            run.rewardsGranted = demo->rewardsGranted;
            run.rewardsFailed = demo->rewardsFailed;
        }
    }
    std::ifstream log(w.dataDir.path() / "events.jsonl");
    std::ostringstream table;
    snipwell::writeEventTable(log, table, {}, true);
    run.events = table.str();
    return run;
}

TEST(AdsDemo, EveryFormatOnBothNetworksIsRequestedAnsweredAndLogged) {
    const DemoRun run = runDemo({});
    EXPECT_EQ(run.interstitialsClosed, 2);
    EXPECT_EQ(run.rewardsGranted, 3);
    EXPECT_EQ(run.rewardsFailed, 0);
    for (const char* call : {"ShowInterstitial", "ShowRewardedAd", "CreateMRec", "CreateBannerView",
                             "LoadRewardedInterstitialAd", "INTER.OnAdHiddenEvent", "REWARDED.OnAdReceivedRewardEvent"})
        EXPECT_NE(run.events.find(call), std::string::npos) << call;
}

// The networks raise their events on their own threads, and every callback comes twice: the
// rewards and closes the game sees stay the same.
TEST(AdsDemoThread, WorkerThreadCallbacksDeliveredTwiceGrantEachRewardOnce) {
    snipwell::PlatformOptions options;
    for (snipwell::AdNetworkSandbox* network : {&options.sandbox.admob, &options.sandbox.max}) {
        network->steering.thread = snipwell::DeliveryThread::Worker;
        snipwell::FaultRule twice;
        twice.fault = snipwell::CallbackFault::Duplicate;
        network->steering.faults.push_back(twice);
    }
    const DemoRun run = runDemo(options);
    EXPECT_EQ(run.interstitialsClosed, 2);
    EXPECT_EQ(run.rewardsGranted, 3);
}

}  // namespace
