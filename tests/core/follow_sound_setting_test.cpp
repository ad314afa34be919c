// A source shown after the sound controller's passes follows the sound setting on its own: muted
// while "Sound" is off, audible while on, decided afresh each time its object is shown.

#include <gtest/gtest.h>

#include <optional>

#include "core/register_core_types.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "support/test_world.h"

namespace {

// The panel starts inactive, so its source is silent until a test shows it. The clip loops, so it
// cannot run out while a test is looking.
constexpr const char* kScene = R"({"objects": [
    {"name": "Panel", "active": false, "components": [
        {"type": "AudioSource", "clip": "tune", "loop": true, "playOnAwake": true},
        {"type": "FollowSoundSetting"}]}
]})";

// The clip and the setting are put in place before the scene is loaded and shown. An empty
// optional leaves the key unwritten, which is a different case from storing 0.
struct Shown {
    testing_support::TestWorld w{snipwell::registerCoreTypes};
    explicit Shown(std::optional<int> sound) {
        w.world->system<engine::Assets>().addClip({"tune", "", 5.0f});
        if (sound) w.prefs->setInt("Sound", *sound);
        EXPECT_EQ(w.loadText(kScene), "");
        show();
    }
    void show() {
        panel().setActive(true);
        w.frames(1);
    }
    engine::GameObject& panel() { return *w.world->findByPath("Panel"); }
    bool audible() const { return w.world->system<engine::AudioMixer>().isAudible("tune"); }
};

TEST(FollowSoundSetting, ASourceShownLaterIsAudibleExactlyWhileSoundIsOn) {
    const struct {
        std::optional<int> sound;
        // The stored number works in reverse: 0 or no value means sound is on, and other values,
        // here 1 and 5, mean it is off.
        bool audible;
    } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound ? std::to_string(*c.sound) : "absent");
        Shown s(c.sound);
        EXPECT_EQ(s.audible(), c.audible);
        // A muted source must still be playing, so silence has to come from muting and not from
        // stopping the clip.
        EXPECT_TRUE(s.w.world->findByPath("Panel")->getComponent<engine::AudioSource>()->isPlaying());
    }
}

TEST(FollowSoundSetting, EachShowingReadsTheSettingAgain) {
    Shown s(1);
    EXPECT_FALSE(s.audible());
    // The panel has to be hidden first, because activating an object that is already active would
    // not count as a new showing.
    s.panel().setActive(false);
    s.w.prefs->setInt("Sound", 0);
    s.show();
    EXPECT_TRUE(s.audible()) << "muted once stays muted after sound was switched back on";
    s.panel().setActive(false);
    s.w.prefs->setInt("Sound", 1);
    s.show();
    EXPECT_FALSE(s.audible());
}

}  // namespace
