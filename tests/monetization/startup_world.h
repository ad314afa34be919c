/*
 * Builds a whole start-up in a temporary data directory and drives it frame by frame, so that a
 * test can judge it by its log lines and by the service calls it made. The text helpers produce
 * the sandbox, Remote Config template and scene as JSON, and the constructor writes the template
 * and scenes to disk, installs the platform and loads "Init". A test then calls initVantrel() and
 * runs frames, which move game time and the UTC clock together. Both construction and destruction
 * reset the process-wide state, so two of these worlds must not overlap.
 */
#pragma once
// A start-up scene ("Init") holding the facade, both app-open managers, the format managers and
// the review manager, with every simulated outside service installed and steered by a sandbox
// text, and an empty "UIMainMenu" to move to. The server's Remote Config template is given as JSON text.

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/headless_app.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "monetization/ads/admob_open_ads.h"
#include "monetization/ads/max_open_ads.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/register_monetization_types.h"
#include "monetization/review/google_play_review_manager.h"
#include "monetization/vantrel.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/event_log.h"
#include "platform/sandbox/sandbox.h"
#include "platform/simulated_platform.h"
#include "support/test_world.h"

namespace monetization_test {

/// Fast, always-filling services; a case adds its own sandbox fields over these.
inline std::string fastSandbox(const std::string& extra = "") {
    // The outer brace stays open here so that `extra` can follow as further top-level fields; pass
    // it without enclosing braces or a leading comma.
    std::string s = R"({"admob": {"latency": 0.05, "initLatency": 0.05, "showSeconds": 1},
      "max": {"latency": 0.05, "initLatency": 0.05, "showSeconds": 1},
      "consent": {"latency": 0.05}, "firebase": {"latency": 0.05},
      "remoteConfig": {"latency": 0.05, "template": "template.json"}, "appsflyer": {"latency": 0.05},
      "bytebrew": {"initLatency": 0.05}, "review": {"latency": 0.05},
      "update": {"downloadSeconds": 0.5})";
    if (!extra.empty()) s += ", " + extra;
    return s + "}";
}

/// A template serving `parameters` (a JSON object body of Remote Config parameters).
inline std::string templateWith(const std::string& parameters = "") {
    // With no parameters this gives {"parameters": {}}, still a valid template. Several param()
    // results must be joined with commas by the caller.
    return R"({"parameters": {)" + parameters + "}}";
}

// One template entry: param("A", "true") gives "A": {"defaultValue": {"value": "true"}}. The value
// is a JSON string even for numbers and booleans, and nothing is escaped, so a quote or backslash
// in either argument would break the template.
inline std::string param(const std::string& key, const std::string& value) {
    return "\"" + key + R"(": {"defaultValue": {"value": ")" + value + "\"}}";
}

// `facadeFields` is spliced into the facade's own component object, so it takes bare "name": value
// pairs. The two flags leave out the review manager or the format managers for cases that start
// without them.
inline std::string startupScene(const std::string& facadeFields = "", bool reviewInScene = true,
                                bool formatManagers = true) {
    std::string s = R"({"objects": [{"name": "Vantrel", "components": [
      {"type": "Vantrel", "SplashSceneName": "Init", "MainMenuSceneName": "UIMainMenu", "EnableLogs": true,
       "GetValuesFromFirebase": true, "OpenAdBG": "Vantrel/OpenAdBG", "RateUsDialog": "Vantrel/RateUs",
       "AdmobOpenAdID": "ca-app-pub-3940256099942544/3419835294", "ApplovinOpenAdID": "max-open-unit",
       "ApplovinSDKKey": "sdk-key", "RVInterObj": "Vantrel/RVInter",
       "AdmobInterID": "ca-app-pub-3940256099942544/1033173712",
       "AdmobRVideoID": "ca-app-pub-3940256099942544/5224354917",
       "AdmobRVInterID": "ca-app-pub-3940256099942544/5354046379",
       "AdmobBannerID": "ca-app-pub-3940256099942544/6300978111",
       "ApplovoinInterestitialUnitID": "max-inter", "ApplovoinRewardedVideoUnitID": "max-rv",
       "ApplovinBannerUnitID": "max-banner", "ApplovinBigBannerUnitID": "max-mrec")";
    if (!facadeFields.empty()) s += ", " + facadeFields;
    // The leading brace closes the facade component, which was left open for the extra fields.
    s += R"(}, {"type": "AdmobOpenAds"}, {"type": "MaxOpenAds"})";
    if (formatManagers)
        s += R"(, {"type": "InterestitialsManager"}, {"type": "RVManager"}, {"type": "AdmobBanners"},
          {"type": "MaxBanners"})";
    if (reviewInScene) s += R"(, {"type": "GooglePlayReviewManager", "EnableInAppReview": true})";
    s += R"(], "children": [{"name": "OpenAdBG", "active": false}, {"name": "RateUs", "active": false},
      {"name": "RVInter", "active": false)";
    // AdmobRVInter sits on the inactive child and not beside the other managers, so it enters the
    // scene with that object.
    if (formatManagers) s += R"(, "components": [{"type": "AdmobRVInter"}])";
    s += "}]}]}";
    return s;
}

class StartupWorld {
public:
    // Each field has a working default, so a case replaces just the text it is about.
    struct Setup {
        std::string sandbox = fastSandbox();
        std::string remoteTemplate = templateWith();
        std::string scene = startupScene();
    };

    StartupWorld() : StartupWorld(Setup{}) {}
    explicit StartupWorld(const Setup& setup) {
        // Clears what an earlier test left in process-wide state before any object of this world
        // can read it.
        engine::ProcessState::resetAll();
        w = std::make_unique<testing_support::TestWorld>(
            [](engine::TypeRegistry& r) { vantrel::registerMonetizationTypes(r); });
        w->app->setUtcMilliseconds(kStart);
        // The sandbox refers to "template.json" by its bare name and is parsed against this same
        // directory, so the file name below must match it.
        const auto dir = w->dataDir.path();
        write(dir / "template.json", setup.remoteTemplate);
        write(dir / "scenes" / "Init.json", setup.scene);
        write(dir / "scenes" / "UIMainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        std::vector<std::string> errors;
        snipwell::PlatformOptions options;
        options.sandbox = snipwell::parseSandbox(setup.sandbox, dir, errors);
        if (!errors.empty()) throw std::runtime_error("sandbox: " + errors.front());
        // The platform comes before the scene load, so the services are in place when the
        // components of "Init" come to life.
        platform = std::make_unique<snipwell::SimulatedPlatform>(*w->world, dir / "data", w->console, options);
        w->world->scenes().setBuildOrder(dir / "scenes", {"Init", "UIMainMenu"});
        if (auto error = w->world->scenes().loadNow("Init")) throw std::runtime_error(*error);
    }
    ~StartupWorld() {
        // The platform was given references into the world and its console, so it goes first. The
        // process state is reset last, when nothing of this world is left to write to it.
        platform.reset();
        w.reset();
        engine::ProcessState::resetAll();
    }
    StartupWorld(const StartupWorld&) = delete;
    StartupWorld& operator=(const StartupWorld&) = delete;

    // The accessors dereference Instance() unchecked, so use them only while the scene holds that
    // component.
    vantrel::Vantrel& facade() { return *vantrel::Vantrel::Instance(*w->world); }
    vantrel::FirebaseManager& firebase() { return vantrel::FirebaseManager::Instance(); }
    vantrel::MaxOpenAds& maxOpenAds() { return *vantrel::MaxOpenAds::Instance(*w->world); }
    vantrel::AdmobOpenAds& admobOpenAds() { return *vantrel::AdmobOpenAds::Instance(*w->world); }
    vantrel::GooglePlayReviewManager& review() { return *vantrel::GooglePlayReviewManager::Instance(*w->world); }
    bool logged(const std::string& line) const { return w->console.has("Vantrel: " + line); }
    bool loggedStarting(const std::string& prefix) const {
        // A search from position 0 matches only at the start of a line, which suits messages that
        // end in a changing value.
        for (const auto& l : w->console.lines())
            if (l.text.rfind("Vantrel: " + prefix, 0) == 0) return true;
        return false;
    }
    std::string scene() { return w->world->scenes().activeScene().name; }
    /// The game's init call as the start-up scene makes it.
    void initVantrel() {
        facade().initVantrel(snipwell::gma::AdPosition::Top, snipwell::max::BannerPosition::TopCenter, true);
    }
    /// Runs frames until `done` or `seconds` have passed; true when done.
    template <class F>
    bool runUntil(F done, double seconds) {
        // `done` is asked before each frame and once more at the end, so it must be repeatable.
        // The limit is cut to whole frames: 0.5 s allows 30.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) frame();
        return done();
    }
    /// One frame of 1/60 s, with the UTC clock moving along.
    void frame() {
        // The clock moves before the frame so the frame sees the new time. At 17 ms a frame, 60
        // frames make 1.02 s of UTC time for 1 s of game time.
        w->app->advanceUtcMilliseconds(17);
        w->frames(1);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }
    /// The outside services' calls and callbacks so far, as "service event", in order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        std::ifstream in(snipwell::EventLog::pathIn(w->dataDir.path() / "data"));
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions yields a non-object for a broken line, which is then
            // skipped. A log that does not exist yet gives an empty list.
            const auto e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object()) out.push_back(e.value("service", "") + " " + e.value("event", ""));
        }
        return out;
    }
    /// Where `event` first stands at or after `from` in events(); -1 when absent.
    static int indexOf(const std::vector<std::string>& events, const std::string& event, int from = 0) {
        // A `from` of -1 becomes a huge index, so the search ends at once with -1.
        for (size_t i = static_cast<size_t>(from); i < events.size(); ++i)
            if (events[i] == event) return static_cast<int>(i);
        return -1;
    }
    double secondsSinceLastAd() {
        return std::chrono::duration<double>(facade().utcNow() - facade().lastAdShownTime).count();
    }

    static constexpr int64_t kStart = 1'800'000'000'000;
    // Declared before the platform so that it outlives it, even when the constructor throws.
    std::unique_ptr<testing_support::TestWorld> w;
    std::unique_ptr<snipwell::SimulatedPlatform> platform;

private:
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(file) << text;
    }
};

}  // namespace monetization_test
