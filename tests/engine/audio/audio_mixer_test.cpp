// The headless mixer: what plays, for how long, what can be heard, and what the backend is told.

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "support/test_world.h"

namespace {

// Runs a headless world frame by frame and checks the mixer through what it reports. SetUp
// registers three short clips and loads a scene with a looping source and a half-volume one. The
// tests then act on those sources, advance frames, and read back the voice list, the audible clips
// or the sources' own playing state. The last test puts a recording backend behind the same mixer,
// so the order of calls to a device can be compared as text.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        auto& assets = w.world->system<engine::Assets>();
        // At 1/60 s a frame the three clips last 30, 60 and 15 frames. The frame counts in the
        // tests rest on these lengths, so a changed length shifts the expected results.
        snip = assets.addClip({"snip", "", 0.5f});
        music = assets.addClip({"music", "", 1.0f});
        click = assets.addClip({"click", "", 0.25f});
        ASSERT_EQ(w.loadText(R"({"objects": [
            {"name": "Looper", "components": [{"type": "AudioSource", "clip": "music", "loop": true}]},
            {"name": "Oneshot", "components": [{"type": "AudioSource", "clip": "snip", "volume": 0.5}]}]})"),
                  "");
        // The world owns both components; these are borrowed pointers. Tests that load another
        // scene look their source up again instead of going on with these.
        looper = w.world->findByPath("Looper")->getComponent<engine::AudioSource>();
        oneshot = w.world->findByPath("Oneshot")->getComponent<engine::AudioSource>();
    }
    engine::AudioMixer& mixer() { return w.world->system<engine::AudioMixer>(); }
    // Counts voices by clip name over both sources, so two overlapping plays of one clip give 2.
    size_t voicesOf(const std::string& clip) {
        size_t n = 0;
        for (const engine::VoiceInfo& v : mixer().voices()) n += v.clip == clip ? 1u : 0u;
        return n;
    }

    testing_support::TestWorld w;
    engine::ClipRef snip, music, click;
    engine::AudioSource* looper = nullptr;
    engine::AudioSource* oneshot = nullptr;
};

TEST_F(Mixer, ANonLoopingClipEndsAtItsLengthALoopingOneWraps) {
    oneshot->play();
    looper->play();
    // 29 frames reach about 0.483 s, just short of the clip's end, which pins the end to the
    // thirtieth frame.
    w.frames(29);
    EXPECT_TRUE(oneshot->isPlaying());
    w.frames(1);  // 30 frames of 1/60 s: exactly the 0.5 s clip
    EXPECT_FALSE(oneshot->isPlaying());
    EXPECT_FALSE(mixer().isAudible("snip"));
    w.frames(45);  // 1.25 s into a 1 s loop
    ASSERT_TRUE(looper->isPlaying());
    ASSERT_EQ(voicesOf("music"), 1u);
    // Index 0 is the looper's voice because the other source has already finished. The position
    // wraps instead of growing: 1.25 s less one full length of 1 s leaves 0.25 s.
    EXPECT_NEAR(mixer().voices()[0].position, 0.25, 1e-4);
}

TEST_F(Mixer, OneShotsOverlapAndLeaveTheClipAlone) {
    oneshot->playOneShot(click);
    w.frames(6);
    oneshot->playOneShot(click);
    oneshot->playOneShot(snip, 0.5f);
    EXPECT_EQ(oneshot->clip.name(), "snip");
    EXPECT_FALSE(oneshot->isPlaying());  // one-shots are not the source's own clip
    EXPECT_EQ(voicesOf("click"), 2u);
    w.frames(10);  // the first click (0.25 s = 15 frames) has ended, the second has not
    EXPECT_EQ(voicesOf("click"), 1u);
    // By now snip has run 10 of its 30 frames, so its voice is still listed; had it ended, this
    // loop would check nothing.
    for (const engine::VoiceInfo& v : mixer().voices()) {
        if (v.clip == "snip") {
            EXPECT_FLOAT_EQ(v.volume, 0.25f);  // source 0.5 x scale 0.5
        }
    }
}

TEST_F(Mixer, MutedOrSilentSourcesPlayOnButAreNotAudible) {
    looper->play();
    oneshot->playOneShot(click);
    EXPECT_TRUE(mixer().isAudible("music"));
    looper->setMute(true);
    // The source's volume also reaches one-shots that are already playing: click started at 0.5
    // and now counts as silent.
    oneshot->setVolume(0.0f);
    EXPECT_TRUE(looper->isPlaying());
    EXPECT_FALSE(mixer().isAudible("music"));
    EXPECT_FALSE(mixer().isAudible("click"));
    looper->setMute(false);
    EXPECT_TRUE(mixer().isAudible("music"));
}

TEST_F(Mixer, TimeScaleZeroDoesNotStopSound) {
    // Voices advance by unscaled time, so 15 frames still move the clip by 0.25 s while game time
    // stands still.
    w.world->setTimeScale(0.0f);
    oneshot->play();
    w.frames(15);
    ASSERT_EQ(mixer().voices().size(), 1u);
    EXPECT_NEAR(mixer().voices()[0].position, 0.25, 1e-4);
    w.frames(15);
    EXPECT_FALSE(oneshot->isPlaying());
}

TEST_F(Mixer, PauseHoldsEverythingTheSourcePlaysStopAndDisableEndIt) {
    oneshot->play();
    oneshot->playOneShot(click);
    // Six frames leave both voices running, since click needs 15 frames to end and snip 30.
    w.frames(6);
    oneshot->pause();
    EXPECT_FALSE(oneshot->isPlaying());
    EXPECT_FALSE(mixer().isAudible("click"));
    // The pause lasts longer than either clip, so a voice that kept advancing would have ended by
    // now.
    w.frames(60);
    oneshot->unPause();
    w.frames(3);
    // Only the 6 frames before the pause and the 3 after it count, which puts both voices at 9
    // frames, or 0.15 s.
    for (const engine::VoiceInfo& v : mixer().voices()) EXPECT_NEAR(v.position, 9.0 / 60.0, 1e-4) << v.clip;

    // At 9 frames neither clip has run out, so the empty list comes from stop() ending the
    // one-shot along with the source's own clip.
    oneshot->stop();
    EXPECT_TRUE(mixer().voices().empty());

    looper->play();
    looper->gameObject().setActive(false);
    EXPECT_TRUE(mixer().voices().empty());
    // Deactivation ended the voice instead of pausing it, so activating the object again brings
    // nothing back.
    looper->gameObject().setActive(true);
    EXPECT_FALSE(looper->isPlaying());
}

TEST_F(Mixer, PlayRestartsTheClipAndPlayOnAwakeStartsIt) {
    looper->play();
    w.frames(30);
    // Playing again halfway through replaces the running voice instead of adding a second. No
    // frame runs in between, so the position can be compared with exactly zero.
    looper->play();
    ASSERT_EQ(voicesOf("music"), 1u);
    EXPECT_EQ(mixer().voices()[0].position, 0.0);

    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "playOnAwake": true}]}]})"),
              "");
    // No frame has run since the load, so the source must have started during the load itself.
    EXPECT_TRUE(w.world->findByPath("Music")->getComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(Mixer, ScenesCallTheSourceByName) {
    const struct {
        const char* method;
        bool playing;
    } steps[] = {{"Play", true}, {"Pause", false}, {"UnPause", true}, {"Stop", false}};
    // The steps share one source and depend on their order: UnPause has something to resume only
    // because Play and Pause came before it.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.method);
        ASSERT_TRUE(looper->call(s.method));
        EXPECT_EQ(looper->isPlaying(), s.playing);
    }
}

TEST_F(Mixer, VolumeIsClampedFromScenesAndCode) {
    const struct { float value, expected; } cases[] = {{-1, 0}, {0.5f, 0.5f}, {2, 1}};
    for (const auto& c : cases) {
        looper->setVolume(c.value);
        EXPECT_FLOAT_EQ(looper->volume(), c.expected) << c.value;
    }
    // A value read from a scene passes through the same limit as setVolume(): 3 comes out as 1.
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Loud", "components": [{"type": "AudioSource", "volume": 3}]}]})"),
              "");
    EXPECT_FLOAT_EQ(w.world->findByPath("Loud")->getComponent<engine::AudioSource>()->volume(), 1.0f);
}

// Journals what the mixer tells a device.
class RecordingBackend : public engine::AudioBackend {
public:
    // Keeps a reference to the caller's vector, so the test can still read the log after the mixer
    // has taken ownership of the backend.
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    void play(engine::VoiceId v, const engine::AudioClip& c, bool loop, float volume, bool muted) override {
        log_.push_back(id(v) + "play " + c.name + (loop ? " loop" : "") + " vol " + num(volume) +
                       (muted ? " muted" : ""));
    }
    // The muted flag is left out of this entry, unlike in play().
    void playOneShot(engine::VoiceId v, const engine::AudioClip& c, float volume, bool) override {
        log_.push_back(id(v) + "oneshot " + c.name + " vol " + num(volume));
    }
    void pause(engine::VoiceId v) override { log_.push_back(id(v) + "pause"); }
    void resume(engine::VoiceId v) override { log_.push_back(id(v) + "resume"); }
    void stop(engine::VoiceId v) override { log_.push_back(id(v) + "stop"); }
    void setLoop(engine::VoiceId v, bool loop) override { log_.push_back(id(v) + (loop ? "loop" : "no loop")); }
    void setMuted(engine::VoiceId v, bool m) override { log_.push_back(id(v) + (m ? "mute" : "unmute")); }
    void setVolume(engine::VoiceId v, float volume) override { log_.push_back(id(v) + "volume " + num(volume)); }

private:
    static std::string id(engine::VoiceId v) { return "#" + std::to_string(v) + " "; }
    // Adding 0.5 before the cast rounds to the nearest whole percent, so 0.2 gives 20% and small
    // float errors do not reach the compared text.
    static std::string num(float f) { return std::to_string(static_cast<int>(f * 100.0f + 0.5f)) + "%"; }
    std::vector<std::string>& log_;
};

TEST_F(Mixer, TheBackendIsToldEveryChange) {
    std::vector<std::string> log;
    mixer().setBackend(std::make_unique<RecordingBackend>(log));
    looper->play();               // #1
    oneshot->playOneShot(click);  // #2
    looper->setMute(true);
    looper->pause();
    looper->unPause();
    // loop is a plain field, so writing it tells the backend nothing by itself; the mixer reports
    // the change during the next frames.
    looper->loop = false;
    w.frames(15);              // the click ends; the mixer notices the loop change
    oneshot->setVolume(0.2f);  // no voices left on it: nothing to tell
    // The music has played about 15 of its 60 frames, so even without looping its voice is still
    // there to be stopped.
    looper->stop();
    // The whole sequence is compared, order included. Muting sends the flag and then the volume,
    // which stays at 100% because mute does not alter it. A clip that runs out is reported as a
    // stop, just like an explicit one. Click starts at 50% from its source's volume.
    EXPECT_EQ(
        log, (std::vector<std::string>{"#1 play music loop vol 100%", "#2 oneshot click vol 50%", "#1 mute",
                                       "#1 volume 100%", "#1 pause", "#1 resume", "#1 no loop", "#2 stop", "#1 stop"}));
}

}  // namespace
