// The start-up with the outside services answering on their own threads, twice, late or out of
// order: consent, Firebase, the remote values and the network starts each run once, on the main
// thread, and the start-up still ends with its ad shown and every format loaded.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "startup_world.h"

using monetization_test::param;
using monetization_test::StartupWorld;
using monetization_test::templateWith;

namespace {

/// Every service on a worker thread with `fault` on each of its callbacks.
std::string everyServiceOnAWorker(const std::string& fault) {
    const std::string steer = R"("thread": "worker", "faults": [{"callback": "*", "fault": ")" + fault +
                              R"(", "probability": 1, "count": -1, "lateSeconds": 0.5}])";
    return R"({"admob": {"latency": 0.05, "initLatency": 0.05, "showSeconds": 1, )" + steer +
           R"(}, "max": {"latency": 0.05, "initLatency": 0.05, "showSeconds": 1, )" + steer +
           R"(}, "consent": {"latency": 0.05, )" + steer + R"(}, "firebase": {"latency": 0.05, )" + steer +
           R"(}, "remoteConfig": {"latency": 0.05, "template": "template.json", )" + steer +
           R"(}, "appsflyer": {"latency": 0.05, )" + steer + R"(}, "messaging": {"latency": 0.05, )" + steer +
           R"(}, "bytebrew": {"initLatency": 0.05}, "review": {"latency": 0.05, )" + steer + "}}";
}

size_t countLogged(const StartupWorld& s, const std::string& prefix) {
    const auto& lines = s.w->console.lines();
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& l) { return l.text.rfind("Vantrel: " + prefix, 0) == 0; }));
}

size_t countEvents(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
}

}  // namespace

TEST(StartupThread, WorkerThreadsWithDuplicatedOrLateCallbacksStartEverythingOnce) {
    struct Case {
        const char* fault;
        bool admobFirst;
    };
    for (const Case c :
         {Case{"duplicate", false}, Case{"duplicate", true}, Case{"late", false}, Case{"out_of_order", true}}) {
        SCOPED_TRACE(std::string(c.fault) + (c.admobFirst ? ", AdMob first" : ", MAX first"));
        StartupWorld::Setup setup;
        setup.sandbox = everyServiceOnAWorker(c.fault);
        setup.remoteTemplate = templateWith(c.admobFirst ? param("SDKisOpenAdsAdmob", "true") : "");
        StartupWorld s(setup);
        s.w->console.setEcho(false);
        s.frame();
        s.initVantrel();
        const auto shown = [&] { return countLogged(s, "Displayed app open ad") > 0; };
        // Frames at a pace the workers keep up with, as on a device.
        for (int i = 0; i < 20 * 60 && !shown(); ++i) {
            s.frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(shown());
        s.run(3);
        EXPECT_EQ(countLogged(s, "User Session No is "), 1u);
        EXPECT_EQ(s.firebase().SDKsessionNumber, 1);
        EXPECT_EQ(countLogged(s, "FirebaseFetchData:Complete"), 1u);
        EXPECT_EQ(countLogged(s, "Firebase is ready"), 1u);
        EXPECT_EQ(countLogged(s, "Max SDK Initted."), 1u);
        const auto events = s.events();
        EXPECT_EQ(countEvents(events, "remoteconfig ActivateAsync"), 1u);
        EXPECT_EQ(countEvents(events, "firebase CheckAndFixDependenciesAsync"), 1u);
        EXPECT_EQ(countEvents(events, "remoteconfig FetchAsync"), 1u);
        EXPECT_EQ(countEvents(events, "max InitializeSdk"), 1u);
        EXPECT_GE(countEvents(events, "max LoadInterstitial"), 1u);
        EXPECT_GE(countEvents(events, "max LoadRewardedAd"), 1u);
        EXPECT_EQ(s.scene(), "UIMainMenu");
    }
}
