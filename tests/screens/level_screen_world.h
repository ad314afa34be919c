#pragma once
// The project's gameplay scene in a test world: the game's types registered, the asset manifest and
// build order of assets/, and a ByteBrew stand-in that has finished initialising before the scene's
// first frame. The level flags start clear, as at the start of the process; the world's ad seam
// is a RecordingAds (`ads`), whose gates are open unless a test closes them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_play_values.h"
#include "core/register_core_types.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "gameplay/register_gameplay_types.h"
#include "monetization/register_monetization_types.h"
#include "platform/simulated_bytebrew.h"
#include "screens/recording_ads.h"
#include "screens/register_screen_types.h"
#include "screens/screen_ads.h"
#include "screens/uin_controller.h"
#include "services/bytebrew/bytebrew.h"
#include "support/test_world.h"

namespace level_screen_test {

inline void registerGameTypes(engine::TypeRegistry& r) {
    snipwell::registerCoreTypes(r);
    gameplay::registerGameplayTypes(r);
    snipwell::registerScreenTypes(r);
    vantrel::registerMonetizationTypes(r);
}

/// Clears what the game keeps process-wide, so one test's level cannot leak into the next.
inline void resetProcessState() {
    engine::ProcessState::resetAll();
}

/// Resets the process before any member of a level screen world is made (the ByteBrew stand-in
/// is installed after it), so a second world in one test starts as clean as the first.
struct CleanProcess {
    CleanProcess() { resetProcessState(); }
};

class LevelScreenWorld : private CleanProcess {
public:
    LevelScreenWorld()
        : byteBrew(std::make_shared<snipwell::SimulatedByteBrew>(nullptr, w.console,
                                                                 snipwell::SimulatedByteBrewOptions{0.0, false})),
          installed(byteBrew) {
        snipwell::ScreenAds::install(*w.world, ads);
        byteBrew->initialize();
        byteBrew->onFrame(0.0);
        EXPECT_EQ(w.world->system<engine::Assets>().loadManifest(SNIPWELL_ASSETS_DIR "/manifest.json"), "");
        EXPECT_TRUE(w.world->scenes().loadBuildOrder(SNIPWELL_ASSETS_DIR));
    }
    ~LevelScreenWorld() { resetProcessState(); }
    LevelScreenWorld(const LevelScreenWorld&) = delete;
    LevelScreenWorld& operator=(const LevelScreenWorld&) = delete;

    /// Stores `prefs`, loads "GamePlay" and runs its first frame.
    void load(std::initializer_list<std::pair<const char*, int>> prefs = {}) {
        for (const auto& [key, value] : prefs) w.prefs->setInt(key, value);
        ASSERT_FALSE(w.world->scenes().loadNow("GamePlay").has_value());
        w.frames(1);
        ASSERT_NE(snipwell::UINController::instance.get(), nullptr);
    }

    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = w.world->findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    snipwell::UINController& ui() { return *snipwell::UINController::instance.get(); }
    /// Clicks the button at `path` as a finger would, then runs a frame.
    void click(const std::string& path) {
        auto* button = object(path).getComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->isActiveAndEnabled()) << path << " cannot be clicked now";
        button->click();
        w.frames(1);
    }
    std::optional<int> pref(const char* key) const {
        if (!w.prefs->hasKey(key)) return std::nullopt;
        return w.prefs->getInt(key);
    }
    std::string scene() const { return w.world->scenes().activeScene().name; }
    /// The progression events sent so far, as "Started Female Cutting".
    std::vector<std::string> progression() const {
        std::vector<std::string> out;
        for (const auto& c : byteBrew->sentEvents())
            if (c.event == "NewProgressionEvent")
                out.push_back(c.parameters.at("progressionType") + " " + c.parameters.at("environment") + " " +
                              c.parameters.at("stage"));
        return out;
    }
    /// Click sounds started this frame and still playing.
    size_t clicksPlaying() const {
        size_t n = 0;
        for (const auto& v : w.world->system<engine::AudioMixer>().voices())
            if (v.oneShot && v.clip == "click") ++n;
        return n;
    }

    testing_support::TestWorld w{registerGameTypes};
    std::shared_ptr<snipwell::SimulatedByteBrew> byteBrew;
    snipwell::ScopedByteBrew installed;
    std::shared_ptr<screen_test::RecordingAds> ads = std::make_shared<screen_test::RecordingAds>();
    /// What the screens asked of the ad seam so far.
    const std::vector<std::string>& adCalls() const { return ads->calls; }
};

}  // namespace level_screen_test
