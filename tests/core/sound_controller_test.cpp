// The gameplay scene's sound: the mute and un-mute passes with sound on and off, which sources they
// reach, the toggle and its clicks, and the click of every button.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/button_script.h"
#include "core/register_core_types.h"
#include "core/sound_controller.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace {

using snipwell::SoundController;

// The order of the children of "Sound" is part of the setup: the controller takes child 0,
// "Click", as its button source and child 1, "Music", as the background music. "Failed" and
// "Complete" carry no clip, because the controller has to hand them theirs. "Tool" lies outside
// the "Sound" object, which shows that a mute pass reaches the whole scene, and "Later" starts
// inactive so that a pass can miss it.
constexpr const char* kScene = R"({"objects": [
    {"name": "Sound", "components": [{"type": "SoundController", "faild": "Sound/Failed", "complete": "Sound/Complete",
        "FailedClip": "fail", "CompleteClip": "done", "Looper": "Sound/Looper", "Oneshot": "Sound/Oneshot",
        "SoundButton": "Toggle", "SoundOn": "on", "SoundOff": "off", "Scissor": "snip"}],
     "children": [
        {"name": "Click", "components": [{"type": "AudioSource"}, {"type": "ButtonScript", "clip": "click"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true}]},
        {"name": "Failed", "components": [{"type": "AudioSource"}]},
        {"name": "Complete", "components": [{"type": "AudioSource"}]},
        {"name": "Looper", "components": [{"type": "AudioSource", "loop": true}]},
        {"name": "Oneshot", "components": [{"type": "AudioSource"}]}]},
    {"name": "Toggle", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Tool", "components": [{"type": "AudioSource", "clip": "snip", "loop": true, "playOnAwake": true}]},
    {"name": "Later", "active": false, "components": [{"type": "AudioSource", "clip": "snip"}]}
]})";

// The paths of the sources that are active once the scene has loaded, so "Later" is absent.
// Expected lists must keep this order, because muted() builds its result by walking this array and
// the vectors are compared element by element.
const char* const kSources[] = {"Sound/Click",  "Sound/Music",   "Sound/Failed", "Sound/Complete",
                                "Sound/Looper", "Sound/Oneshot", "Tool"};

/// The scene above in a fresh test world.
class SoundScene {
public:
    // The assets must exist before load(), since a scene that names an unknown sprite or clip
    // fails to load. The click lasts 0.15 seconds, so a test can outwait it with runFor(0.5),
    // while the other clips last 5 seconds.
    SoundScene() {
        auto& assets = w.world->system<engine::Assets>();
        for (const char* s : {"on", "off"}) assets.addSprite({s, "", {96, 96}, 100});
        assets.addClip({"click", "", 0.15f});
        for (const char* c : {"music", "fail", "done", "snip"}) assets.addClip({c, "", 5.0f});
    }
    // An empty soundPref leaves the "Sound" key unset, which is the state of a first start. The
    // preference is written before the scene loads so that the controller finds it when it starts,
    // and the one frame gives the components their start. A failed ASSERT here leaves load() but
    // not the calling test.
    void load(std::optional<int> soundPref) {
        if (soundPref) w.prefs->setInt("Sound", *soundPref);
        ASSERT_EQ(w.loadText(kScene), "");
        w.frames(1);
        ASSERT_NE(SoundController::instance.get(), nullptr);
    }
    // Needs a successful load() first, because the instance is dereferenced without a check.
    SoundController& sound() { return *SoundController::instance.get(); }
    // The path must name an object that has an AudioSource; "Later" can be asked for as well,
    // although it is inactive.
    engine::AudioSource& source(const char* path) {
        return *w.world->findByPath(path)->getComponent<engine::AudioSource>();
    }
    /// The sources that are muted, in kSources order.
    std::vector<std::string> muted() {
        std::vector<std::string> out;
        for (const char* path : kSources)
            if (source(path).mute()) out.push_back(path);
        return out;
    }
    const std::string& face() { return w.world->findByPath("Toggle")->getComponent<engine::Image>()->sprite.name(); }
    // Counts the one-shot voices the mixer holds for the click, muted or not, so it tells whether
    // a click was started and has not yet ended, not whether it can be heard.
    size_t clickVoices() {
        size_t n = 0;
        for (const auto& v : w.world->system<engine::AudioMixer>().voices())
            if (v.oneShot && v.clip == "click") ++n;
        return n;
    }

    testing_support::TestWorld w{snipwell::registerCoreTypes};
};

// The scene is a separate class so that tests can inherit it and call its members directly, while
// the table test below can build a new one for each case.
class Sound : public ::testing::Test, protected SoundScene {};

using Paths = std::vector<std::string>;
const Paths kAll(std::begin(kSources), std::end(kSources));
// What a stop pass mutes while the sound is on: the click and the two jingles, "Failed" and
// "Complete", stay unmuted so that they can still play over a paused game.
const Paths kAllButClickAndJingles{"Sound/Music", "Sound/Looper", "Sound/Oneshot", "Tool"};

TEST(SoundPasses, MuteAndUnmuteFollowTheSetting) {
    // The stored value counts as on when it is 0 or absent. With sound off a resume pass must
    // leave everything muted, which is why the "off" rows expect kAll with or without passes. The
    // face depends on the setting alone: pausing does not change it.
    const struct {
        const char* what;
        std::optional<int> setting;
        std::vector<const char*> passes;
        Paths muted;
        const char* face;
    } cases[] = {
        {"on, at start", std::nullopt, {}, {}, "on"},
        {"on, paused", 0, {"stop"}, kAllButClickAndJingles, "on"},
        {"on, paused and resumed", 0, {"stop", "resume"}, {}, "on"},
        {"off, at start", 1, {}, kAll, "off"},
        {"off, resumed", 1, {"stop", "resume"}, kAll, "off"},
        {"a stored value other than 0 or 1 is off", 7, {"resume"}, kAll, "off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, because the mute flags and the stored setting would otherwise
        // carry over from the case before.
        SoundScene scene;
        scene.load(c.setting);
        for (const char* pass : c.passes) {
            if (std::string(pass) == "stop")
                scene.sound().StopSound();
            else
                scene.sound().ResumeSound();
        }
        EXPECT_EQ(scene.muted(), c.muted);
        EXPECT_EQ(scene.face(), c.face);
    }
}

TEST_F(Sound, PassesReachOnlySourcesActiveAtThatMoment) {
    load(0);
    engine::GameObject& later = *w.world->findByPath("Later");
    // "Later" is inactive here, so the pass skips it, and activating it afterwards does not apply
    // the mute in retrospect.
    sound().StopSound();
    later.setActive(true);
    EXPECT_FALSE(source("Later").mute());  // inactive during the pass: it keeps its own setting

    later.setActive(false);
    // The reverse case: the source is muted by hand while inactive, so an un-mute pass that did
    // reach it would show as a cleared flag.
    source("Later").setMute(true);
    sound().ResumeSound();
    // After a pass, temp holds the sources that the pass found. Its size is 7, the entries of
    // kSources, so "Later" was not among them.
    EXPECT_EQ(sound().temp.size(), kAll.size());
    later.setActive(true);
    EXPECT_TRUE(source("Later").mute());
}

TEST_F(Sound, WithSoundOffTheToolLoopPlaysInaudibly) {
    load(1);
    // Muting does not stop a loop from starting: the looper gets the clip and plays, but its mute
    // flag keeps it silent.
    sound().PlayLoop(sound().Scissor);
    EXPECT_TRUE(source("Sound/Looper").isPlaying());
    EXPECT_EQ(source("Sound/Looper").clip.name(), "snip");
    // "Tool" plays the same clip from the start, so this check holds only if both it and the
    // looper are muted.
    EXPECT_FALSE(w.world->system<engine::AudioMixer>().isAudible("snip"));
    sound().PauseLooper();
    EXPECT_FALSE(source("Sound/Looper").isPlaying());
}

TEST_F(Sound, StartGivesTheJinglesTheirClipsAndOneShotsOverlap) {
    load(0);
    // The scene gives these two sources no clip, so the names can come only from the controller's
    // FailedClip and CompleteClip.
    EXPECT_EQ(source("Sound/Failed").clip.name(), "fail");
    EXPECT_EQ(source("Sound/Complete").clip.name(), "done");
    EXPECT_EQ(sound().backGroundSound.get(), &source("Sound/Music"));
    EXPECT_EQ(sound().Button.get(), &source("Sound/Click"));
    // No frame passes between the two calls, so both voices must be present together; a second
    // shot that replaced the first would leave a count of 1.
    sound().PlayOne(sound().Scissor);
    sound().PlayOne(sound().Scissor);
    size_t shots = 0;
    for (const auto& v : w.world->system<engine::AudioMixer>().voices())
        if (v.source == &source("Sound/Oneshot") && v.oneShot) ++shots;
    EXPECT_EQ(shots, 2u);
}

TEST_F(Sound, ToggleStoresTheSettingAndClicksBothWays) {
    load(0);
    // Turning the sound off starts the click first and then stores 1 and mutes. In the other order
    // the click would find the setting off and not start at all.
    sound().ToggleSound();
    EXPECT_EQ(w.prefs->getInt("Sound", -1), 1);
    EXPECT_EQ(sound().soundOff, 1);
    EXPECT_EQ(face(), "off");
    // The click's own source is muted too, yet its voice is still counted below, because
    // clickVoices() ignores the mute flag.
    EXPECT_EQ(muted(), kAll);
    EXPECT_EQ(clickVoices(), 1u);  // started while the setting was still on

    // Half a second outlasts the 0.15-second click. Without this wait the voice left from the
    // first toggle could be mistaken for the second click.
    w.runFor(0.5);
    ASSERT_EQ(clickVoices(), 0u);
    sound().ToggleSound();
    EXPECT_EQ(w.prefs->getInt("Sound", -1), 0);
    EXPECT_EQ(face(), "on");
    EXPECT_EQ(muted(), Paths{});
    EXPECT_EQ(clickVoices(), 1u);  // the first click has ended: this one is new
    EXPECT_TRUE(w.world->system<engine::AudioMixer>().isAudible("click"));  // after the un-mute pass
}

TEST_F(Sound, ButtonClickFollowsTheSetting) {
    const struct {
        const char* what;
        std::optional<int> setting;
        size_t clicks;
    } cases[] = {{"absent", std::nullopt, 1}, {"on", 0, 1}, {"off", 1, 0}, {"any other value", 7, 0}};
    // The scene is loaded once and the cases change only the stored preference, without telling
    // the controller. The click therefore has to read the preference at the moment it is asked
    // for.
    load(std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the click of the previous case end, so that each count covers its own case alone.
        w.runFor(0.5);
        if (c.setting)
            w.prefs->setInt("Sound", *c.setting);
        else
            w.prefs->deleteKey("Sound");
        snipwell::ButtonScript::clickSound(*w.world);
        EXPECT_EQ(clickVoices(), c.clicks);
    }
}

TEST_F(Sound, MissingPartsAreReportedAndNothingBreaks) {
    // Loads a scene with a bare controller in place of kScene: its references are unset and it has
    // no children to take sources from.
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Sound", "components": [{"type": "SoundController"}]}]})"), "");
    w.frames(1);
    EXPECT_TRUE(w.console.has("SoundController on 'Sound': faild is not set"));
    EXPECT_TRUE(
        w.console.has("SoundController on 'Sound': backGroundSound needs child 1, but the object has 0 children"));
    // With the sources and clips missing, each of these calls must pass over what is not there and
    // must not dereference null. ToggleSound also asks for a click, which leads to the message
    // checked last.
    sound().StopSound();
    sound().ResumeSound();
    sound().PlayLoop(sound().Scissor);
    sound().ToggleSound();
    EXPECT_TRUE(w.console.has("button click: no ButtonScript has started in the loaded scenes, so it is silent"));
}

}  // namespace
