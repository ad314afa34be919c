/*
 * Puts a dialog scene given as text into a running test world, lets a test drive it by object path
 * and reads back what was reported. The constructor installs the recorder as the analytics
 * service, writes the scene into the world's temporary data folder, links the dialog files beside
 * it, loads it and runs one frame. Presses and openings made through the helpers each run a frame
 * too, so their effects can be checked on the next line. Process-wide state is shared, so the
 * destructor takes the parts down in a set order.
 */
#pragma once
// The game's dialogs from their scene files in a test world, under a "Dialogs" root beside the
// facade (which opens the rate-us and no-internet ones), with analytics recorded and Firebase
// ready, so each event a dialog reports can be checked by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../monetization/fake_services.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "level_screen_world.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/vantrel.h"
#include "services/outside_services.h"
#include "support/test_world.h"

namespace dialog_test {

inline constexpr const char* kDialogScene = R"({"objects": [
  {"name": "Vantrel", "components": [
    {"type": "Vantrel", "EnableLogs": true, "RateUsDialog": "Dialogs/RateUsDialog",
     "NoInternetDialog": "Dialogs/NoInternetDialog"},
    {"type": "GooglePlayReviewManager", "EnableInAppReview": true}]},
  {"name": "Dialogs", "components": [{"type": "StayOnTop"}], "children": [
    {"include": "dialogs/no_internet_dialog.json"}, {"include": "dialogs/rate_us_dialog.json"},
    {"include": "dialogs/att_dialog.json"}, {"include": "dialogs/custom_att.json"}]}]})";

class DialogWorld : private level_screen_test::CleanProcess {
public:
    explicit DialogWorld(engine::ScreenOrientation o = engine::ScreenOrientation::LandscapeLeft,
                         const std::string& scene = kDialogScene) {
        snipwell::OutsideServices s;
        s.analytics = analytics;
        services = std::make_unique<snipwell::ScopedOutsideServices>(std::move(s));
        w.app->setOrientation(o);
        namespace fs = std::filesystem;
        fs::create_directories(w.dataDir.path() / "scenes");
        fs::create_symlink(fs::path(SNIPWELL_ASSETS_DIR) / "scenes" / "dialogs", w.dataDir.path() / "scenes" / "dialogs");
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before loadNow reads it.
        std::ofstream(w.dataDir.path() / "scenes" / "DialogTest.json") << scene;
        EXPECT_EQ(w.world->system<engine::Assets>().loadManifest(SNIPWELL_ASSETS_DIR "/manifest.json"), "");
        w.world->scenes().setBuildOrder(w.dataDir.path() / "scenes", {"DialogTest"});
        const auto error = w.world->scenes().loadNow("DialogTest");
        // The message is evaluated only when the check fails, so an empty optional is not
        // dereferenced here.
        EXPECT_FALSE(error.has_value()) << *error;
        vantrel::FirebaseManager::Instance()._FirebaseOkToUse = true;
        w.frames(1);
    }
    // The world goes first, so its objects are destroyed while the services they may call are
    // still installed. Left to the members' reverse declaration order, `services` would go before
    // `w`.
    ~DialogWorld() {
        w.world.reset();
        services.reset();
        engine::ProcessState::resetAll();
    }

    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = w.world->findByPath(path);
        // Throwing ends the test at a mistyped path, which would otherwise pass for an inactive
        // object wherever a test expects false.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    void click(const std::string& path) {
        engine::Button* b = object(path).getComponent<engine::Button>();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(b, nullptr) << path;
        b->click();
        w.frames(1);
    }
    void open(const std::string& path) {
        object(path).setActive(true);
        w.frames(1);
    }
    vantrel::Vantrel& facade() { return *vantrel::Vantrel::Instance(*w.world); }
    std::vector<std::string> events() const { return analytics->names(); }
    bool logged(const std::string& line) const { return w.console.has(line); }

    testing_support::TestWorld w{level_screen_test::registerGameTypes};
    std::shared_ptr<monetization_test::RecordingAnalytics> analytics =
        std::make_shared<monetization_test::RecordingAnalytics>();
    std::unique_ptr<snipwell::ScopedOutsideServices> services;
};

}  // namespace dialog_test
