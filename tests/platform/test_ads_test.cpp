// The simulated networks' ads on screen: a full-screen ad covers the game and takes every press and
// key until it closes (by itself headless, by its close button once its countdown has run in a
// window), closing through the SDK's own events; ad views sit at their place and report clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/test_ads/ad_screen.h"
#include "platform/test_ads/test_ad_overlay.h"
#include "service_test_support.h"

namespace {

using Strings = std::vector<std::string>;

// Joins a simulated ad SDK, an ad screen and a small game world, so that the tests can show ads
// and inspect the objects the overlay builds for them. SDK callbacks append to one log, while a
// tap that reaches the game's Play button activates Marker. Two clocks are involved: service time
// drives loading, countdowns and SDK events, and world frames drive input and the overlay. run()
// moves both, whereas tap() and w.frames() move only the world, so tests add rt.advance() where
// they wait for an event.
struct Screen {
    explicit Screen(bool personCloses, snipwell::AdNetworkSandbox settings = {})
        : sdk(rt.runtime, settings),
          screen(std::make_shared<snipwell::AdScreen>(personCloses, [this] { return rt.runtime->now(); })) {
        sdk.setAdScreen(screen);
        sdk.SetSdkKey("key");
        sdk.InitializeSdk();
        // Service callbacks run only while time advances, so this second lets the initialization
        // finish before a test loads an ad.
        rt.advance(1.0);
        // The callbacks capture this, so a Screen must stay where it was built and not be copied
        // or moved.
        subs.push_back(sdk.Interstitial.OnAdHiddenEvent.subscribe(
            [this](const std::string&, const snipwell::max::AdInfo&) { log.push_back("hidden"); }));
        subs.push_back(sdk.Rewarded.OnAdReceivedRewardEvent.subscribe(
            [this](const std::string&, const snipwell::max::Reward&, const snipwell::max::AdInfo&) {
                log.push_back("reward");
            }));
        subs.push_back(sdk.Rewarded.OnAdHiddenEvent.subscribe(
            [this](const std::string&, const snipwell::max::AdInfo&) { log.push_back("hidden"); }));
        subs.push_back(sdk.Banner.OnAdClickedEvent.subscribe(
            [this](const std::string&, const snipwell::max::AdInfo&) { log.push_back("banner clicked"); }));
        // A game button that shows "Marker" when clicked.
        EXPECT_EQ(w.loadText(R"({"objects": [
            {"name": "Marker", "active": false},
            {"name": "Play", "components": [{"type": "Image", "size": [4, 2]},
                {"type": "Button", "onClick": [{"target": "Marker", "method": "SetActive", "arg": true}]}]}]})"),
                  "");
        snipwell::TestAdOverlay::install(*w.world, screen);
        w.frames(1);
    }
    /// Both clocks on by `seconds`: the services' and the world's.
    void run(double seconds) {
        // The clocks alternate frame by frame, so the overlay follows service time closely. A
        // length that is no whole number of frames is rounded up.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            rt.advance(1.0 / 60.0);
            w.frames(1);
        }
    }
    // Press and release each get a frame of their own, so that the world sees both. The point is
    // in world units and is converted because the pointer works in screen coordinates.
    void tap(engine::Vec2 worldPoint) {
        auto& pointer = w.world->system<engine::PointerInput>();
        pointer.press(pointer.worldToScreen({worldPoint.x, worldPoint.y, 0.0f}));
        w.frames(1);
        pointer.release();
        w.frames(1);
    }
    engine::GameObject* find(const std::string& path) { return w.world->findByPath(path); }
    // A missing object or one without a Text gives "(none)", so a comparison fails with a readable
    // value instead of a null access.
    std::string text(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->getComponent<engine::Text>() ? o->getComponent<engine::Text>()->text : "(none)";
    }
    // Marker starts inactive and nothing here turns it off again, so true means that some click
    // has reached Play since the start.
    bool marker() { return find("Marker")->activeSelf(); }

    // Declared first because the SDK and the screen's clock are built from it; members are
    // destroyed in reverse order, so it also outlives them.
    service_test::Runtime rt;
    snipwell::SimulatedAppLovinMax sdk;
    std::shared_ptr<snipwell::AdScreen> screen;
    testing_support::TestWorld w{snipwell::registerTestAdTypes};
    Strings log;
    // Declared last, so the connections go before the log and the SDK that they tie together.
    std::vector<engine::Connection> subs;
};

TEST(TestAds, AFullScreenAdTakesEveryPressAndKeyUntilItCloses) {
    for (bool personCloses : {false, true}) {
        SCOPED_TRACE(personCloses ? "window" : "headless");
        snipwell::AdNetworkSandbox settings;
        settings.showSeconds = 8.0;
        Screen s(personCloses, settings);
        s.sdk.LoadRewardedAd("rv-unit");
        s.rt.advance(1.0);
        s.sdk.ShowRewardedAd("rv-unit");
        s.run(0.5);
        EXPECT_EQ(s.text("TestAds/FullScreen/Card/Label"), "Test ad");
        EXPECT_EQ(s.text("TestAds/FullScreen/Card/Network"), "AppLovin MAX  Rewarded");
        EXPECT_EQ(s.text("TestAds/FullScreen/Card/Unit"), "Ad unit: rv-unit");
        // Half a second of the 8 has passed; the remaining 7.5 s are shown rounded up.
        EXPECT_EQ(s.text("TestAds/FullScreen/Card/Countdown"), "Reward in 8 s");

        // Play is 4 x 2 units at the origin, so this tap would hit it if the ad let it through.
        s.tap({0.0f, 0.0f});
        EXPECT_FALSE(s.marker()) << "the game button under the ad got the click";
        s.w.world->system<engine::Keys>().injectKey(engine::Key::Back);
        s.w.frames(1);
        EXPECT_FALSE(s.w.world->system<engine::Keys>().keyDown(engine::Key::Back));

        // Service time now stands near 7.95 s, as the tap and the key moved only the world. The
        // reward has come but the 8 s are not over, so even the headless ad is still open.
        s.run(7.45);
        EXPECT_EQ(s.log, Strings{"reward"});
        if (personCloses) {
            EXPECT_EQ(s.text("TestAds/FullScreen/Card/Countdown"), "Reward earned");
            // Far beyond the 8 s, so an ad that closed by itself would have logged "hidden" by
            // now.
            s.run(10.0);
            EXPECT_EQ(s.log, Strings{"reward"}) << "open until the person closes it";
            engine::GameObject* close = s.find("TestAds/FullScreen/CloseButton");
            ASSERT_NE(close, nullptr);
            EXPECT_TRUE(close->activeInHierarchy());
            EXPECT_EQ(close->tag(), snipwell::TestAdOverlay::kCloseTag);
            s.tap(close->transform().position().xy());
            // The tap moves no service time, so the hidden event needs this step to arrive.
            s.rt.advance(0.1);
        }
        // Takes the headless ad past its 8 s, and gives the overlay frames in which to remove its
        // objects in both modes.
        s.run(0.2);
        EXPECT_EQ(s.log, (Strings{"reward", "hidden"})) << "closed through the SDK's own event";
        EXPECT_EQ(s.find("TestAds/FullScreen"), nullptr);
        s.tap({0.0f, 0.0f});
        EXPECT_TRUE(s.marker()) << "the game has its input back";
    }
}

TEST(TestAds, TheCloseButtonWaitsForTheCountdown) {
    Screen s(true);
    s.sdk.LoadInterstitial("inter-unit");
    s.rt.advance(1.0);
    s.sdk.ShowInterstitial("inter-unit");
    s.run(2.0);
    // Two seconds in with 3 s left puts the end of the countdown at about 5 s; the later run of
    // 3.5 s reaches about 5.5 s.
    EXPECT_EQ(s.text("TestAds/FullScreen/Card/Countdown"), "Close in 3 s");
    // Only world frames follow, so the countdown text stands still and the overlay has no reason
    // to touch the hierarchy.
    const auto version = s.w.world->hierarchyVersion();
    s.w.frames(5);
    EXPECT_EQ(s.w.world->hierarchyVersion(), version) << "a steady ad is not built again";
    EXPECT_FALSE(s.find("TestAds/FullScreen/CloseButton")->activeSelf());
    EXPECT_FALSE(s.screen->close()) << "too early";
    s.run(3.5);
    EXPECT_TRUE(s.find("TestAds/FullScreen/CloseButton")->activeSelf());
    // The end of the countdown only offers the button; without a tap the ad stays open and no
    // hidden event comes.
    EXPECT_TRUE(s.log.empty());
}

TEST(TestAds, AnAdViewSitsAtItsPlaceAtItsSizeRefreshesAndReportsAClick) {
    snipwell::AdNetworkSandbox settings;
    // With a refresh every 3 s the title reads #1 after one second and #2 after five, before
    // another refresh at 6 s or later.
    settings.bannerRefreshSeconds = 3.0;
    Screen s(true, settings);
    s.sdk.CreateBanner("banner-unit", snipwell::max::BannerPosition::TopCenter);
    s.sdk.ShowBanner("banner-unit");
    s.run(1.0);
    engine::GameObject* banner = s.find("TestAds/Banner");
    ASSERT_NE(banner, nullptr);
    const engine::Image* image = banner->getComponent<engine::Image>();
    // 320 x 50 dp on a screen 411 dp tall (10.8 units at the reference view).
    EXPECT_NEAR(image->size().x, 320.0f * 10.8f / 411.0f, 0.01f);
    EXPECT_NEAR(image->size().y, 50.0f * 10.8f / 411.0f, 0.01f);
    // The position is the banner's centre, so half its height is added to reach the edge at 5.4,
    // half of the 10.8 units in view.
    EXPECT_NEAR(banner->transform().position().y + image->size().y / 2, 5.4f, 0.01f) << "at the top edge";
    EXPECT_NEAR(banner->transform().position().x, 0.0f, 0.01f) << "centred";
    EXPECT_EQ(s.text("TestAds/Banner/Title"), "Test ad  AppLovin MAX Banner 320x50  #1");
    s.run(4.0);
    EXPECT_EQ(s.text("TestAds/Banner/Title"), "Test ad  AppLovin MAX Banner 320x50  #2") << "refreshed";

    s.tap(s.find("TestAds/Banner")->transform().position().xy());
    s.rt.advance(0.1);
    EXPECT_EQ(s.log, Strings{"banner clicked"});
    EXPECT_FALSE(s.marker());

    s.sdk.HideBanner("banner-unit");
    s.w.frames(1);
    EXPECT_EQ(s.find("TestAds/Banner"), nullptr);
}

}  // namespace
