// Fuzzes the sandbox file: any bytes give a sandbox (with its problems named) that the ad
// networks and consent then run with for a while; never a crash, a hang, a leak or undefined
// behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/console.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/googlemobileads/simulated_consent.h"
#include "platform/googlemobileads/simulated_google_mobile_ads.h"
#include "platform/runtime/service_runtime.h"
#include "platform/sandbox/sandbox.h"
#include "services/clock/utc_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    const snipwell::Sandbox sb =
        snipwell::parseSandbox(std::string_view(reinterpret_cast<const char*>(data), size), "/nonexistent", errors);
    engine::Console console;
    console.setEcho(false);
    auto runtime =
        snipwell::ServiceRuntime::standalone(nullptr, console, std::make_shared<snipwell::ManualUtcClock>(), size);
    // The SDK thread is not exercised here: the fuzzer wants one thread.
    snipwell::AdNetworkSandbox admobSettings = sb.admob, maxSettings = sb.max;
    admobSettings.steering.thread = maxSettings.steering.thread = snipwell::DeliveryThread::Main;
    snipwell::SimulatedGoogleMobileAds admob(runtime, admobSettings);
    snipwell::SimulatedAppLovinMax max(runtime, maxSettings);
    snipwell::SimulatedConsent consent(runtime, sb.consent, "");
    const std::string unit = "ca-app-pub-1234567890123456/1234567890";
    std::shared_ptr<snipwell::gma::InterstitialAd> held;
    admob.LoadInterstitialAd(unit, {}, [&held](auto ad, auto) { held = ad; });
    auto banner = admob.CreateBannerView(unit, snipwell::gma::AdSize::Banner(), snipwell::gma::AdPosition::Top);
    banner->LoadAd({});
    max.SetSdkKey("k");
    max.InitializeSdk();
    consent.Update({}, [&consent](auto) { consent.LoadAndShowConsentFormIfRequired({}); });
    // Latencies can be long: a bounded number of steps, each jumping to the next due timer at most.
    for (int step = 0; step < 200; ++step) {
        runtime->advanceTo(runtime->now() + 1.0);
        if (step == 3) {
            max.LoadInterstitial("inter");
            max.CreateBanner("b", snipwell::max::BannerPosition::TopCenter);
            max.ShowBanner("b");
        }
        if (step == 10) {
            if (held) held->Show();
            max.ShowInterstitial("inter");
        }
    }
    return 0;
}
