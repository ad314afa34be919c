/*
 * Gives a test a loaded scene whose calls to outside services end in recorders it can read back.
 * The constructor resets process state, installs the ByteBrew recorder and the bundle of other
 * services, and only then builds the world and loads the scene, so components meet the recorders
 * from their first call. The destructor takes this down in the opposite order. Recorders are
 * shared pointers held by both the world and the installed services, so a test inspects the very
 * objects the layer wrote to.
 */
#pragma once
// A world holding the facade and the AppsFlyer bridge, with recording services installed and every
// process-wide value of the layer reset before and after.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "fake_services.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/register_monetization_types.h"
#include "monetization/vantrel.h"
#include "services/bytebrew/bytebrew.h"
#include "services/bytebrew/bytebrew_sdk.h"
#include "services/outside_services.h"
#include "support/test_world.h"

namespace monetization_test {

/// Records every ByteBrew call; initialised from the start unless told otherwise.
class RecordingByteBrew : public snipwell::ByteBrewSdk {
public:
    void initialize() override { started = true; }
    bool isInitializationStarted() const override { return started; }
    bool isInitialized() const override { return ready; }
    // The progression type is left out of the record, so two types with the same env and stage
    // read alike: env "w1" and stage "3" give "progression w1 3".
    void newProgressionEvent(snipwell::ByteBrewProgressionTypes, const std::string& env,
                             const std::string& stage) override {
        calls.push_back("progression " + env + " " + stage);
    }
    void newProgressionEvent(snipwell::ByteBrewProgressionTypes, const std::string& env, const std::string& stage,
                             const std::string& value) override {
        calls.push_back("progression " + env + " " + stage + " " + value);
    }
    void newCustomEvent(const std::string& name, const snipwell::ByteBrewParameters& p) override {
        std::string line = "custom " + name;
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        calls.push_back(line);
    }
    void trackAdEvent(snipwell::ByteBrewAdTypes type, const std::string& location, const std::string& id,
                      const std::string& provider) override {
        calls.push_back("ad " + std::string(snipwell::adTypeName(type)) + " " + location + " " + id + " " + provider);
    }
    // Set by initialize() alone within this class and independent of `ready`, so a test can tell
    // whether a start was requested.
    bool started = false;
    bool ready = true;
    std::vector<std::string> calls;
};

// RVInterObj finds the inactive child by its path, so renaming either object means changing that
// path too.
inline constexpr const char* kFacadeScene = R"({"objects": [
  {"name": "Vantrel", "components": [
    {"type": "Vantrel", "SplashSceneName": "Init", "MainMenuSceneName": "UIMainMenu", "EnableLogs": true,
     "RVInterObj": "Vantrel/RVInter"},
    {"type": "Vantrel_AppsFlyer", "AppsFlyerDevKey": "dev-key", "ItunesID": "app-id"}],
   "children": [{"name": "RVInter", "active": false}]}]})";

class MonetizationWorld {
public:
    /// `more` adds services (the ad networks, reachability) to the recording ones.
    explicit MonetizationWorld(const char* scene = kFacadeScene,
                               const std::function<void(snipwell::OutsideServices&)>& more = {}) {
        engine::ProcessState::resetAll();
        byteBrew = std::make_shared<RecordingByteBrew>();
        installedByteBrew = std::make_unique<snipwell::ScopedByteBrew>(byteBrew);
        snipwell::OutsideServices s;
        s.analytics = analytics;
        s.remoteConfig = remoteConfig;
        s.appsFlyer = appsFlyer;
        // Runs after the recorders are in place, so it can replace them as well as add to them; it
        // has to come before `s` is moved away.
        if (more) more(s);
        services = std::make_unique<snipwell::ScopedOutsideServices>(std::move(s));
        w = std::make_unique<testing_support::TestWorld>(
            [](engine::TypeRegistry& r) { vantrel::registerMonetizationTypes(r); });
        w->app->setUtcMilliseconds(kStart);
        // A null scene leaves the world empty until the test calls load() itself.
        if (scene) load(scene);
    }
    ~MonetizationWorld() {
        // The world goes first, so anything its teardown still calls finds the services installed.
        w.reset();
        services.reset();
        installedByteBrew.reset();
        engine::ProcessState::resetAll();
    }
    MonetizationWorld(const MonetizationWorld&) = delete;
    MonetizationWorld& operator=(const MonetizationWorld&) = delete;

    void load(const char* scene) {
        const std::string error = w->loadText(scene);
        // loadText reports failure as text, empty on success; throwing stops the test before it
        // uses a half-loaded scene.
        if (!error.empty()) throw std::runtime_error(error);
    }
    // Needs a loaded scene with a Vantrel component, since the pointer is dereferenced unchecked.
    vantrel::Vantrel& facade() { return *vantrel::Vantrel::Instance(*w->world); }
    vantrel::FirebaseManager& firebase() { return vantrel::FirebaseManager::Instance(); }
    bool logged(const std::string& line) const { return w->console.has("Vantrel: " + line); }
    /// Seconds since the epoch at which tests start their clock.
    static constexpr int64_t kStart = 1'800'000'000'000;

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<TableRemoteConfig> remoteConfig = std::make_shared<TableRemoteConfig>();
    std::shared_ptr<RecordingAppsFlyer> appsFlyer = std::make_shared<RecordingAppsFlyer>();
    std::shared_ptr<RecordingByteBrew> byteBrew;
    std::unique_ptr<snipwell::ScopedByteBrew> installedByteBrew;
    std::unique_ptr<snipwell::ScopedOutsideServices> services;
    // Declared last so that, if the constructor throws, members are still destroyed world first
    // and installed services after.
    std::unique_ptr<testing_support::TestWorld> w;
};

}  // namespace monetization_test
