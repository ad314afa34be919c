#include "frontend/sdl/mixer_backend.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/assets/audio_clip.h"
#include "engine/assets/manifest.h"
#include "engine/base/console.h"
#include "frontend/sdl/mix_format.h"

namespace {

using frontend::MixerBackend;

// SDL's dummy audio driver: a device that plays in real time into nothing.
class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when the audio subsystem starts, so it has to be set before the
        // init call. The final 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(frontend::openMixer()) << Mix_GetError();
        // SDL_mixer marks a pause with the tick count: one made at tick 0 is lost.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        console.setEcho(false);
        backend = std::make_unique<MixerBackend>(SNIPWELL_ASSETS_DIR, console);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the backend is destroyed while the mixer is
        // still open.
        backend.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Declared before the backend, which is built with it: members are destroyed in reverse order,
    // so the console outlives the backend.
    engine::Console console;
    std::unique_ptr<MixerBackend> backend;
    // The last number is the length in seconds. The two short clips play from channels in these
    // tests; the music clips are long enough to stream.
    const engine::AudioClip click{"click", "audio/click.ogg", 0.15f};
    const engine::AudioClip machine{"shaving_machine", "audio/shaving_machine.ogg", 1.5f};
    const engine::AudioClip music{"background_music", "audio/background_music.ogg", 32.0f};
    const engine::AudioClip panelMusic{"panel_music", "audio/panel_music.ogg", 21.333333f};
};

// A clip finer than the device mixes would lose its quality unnoticed: the format is chosen for
// the clips, so a new one that needs more should change it.
TEST(MixFormat, NoShippedClipIsFinerThanTheDeviceMixes) {
    size_t clips = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "audio")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The Vorbis identification header: "\x01vorbis", version (4 bytes), channels, rate.
        const size_t at = bytes.find(std::string("\x01vorbis", 7));
        ASSERT_NE(at, std::string::npos);
        ASSERT_GE(bytes.size(), at + 16);
        const int channels = static_cast<unsigned char>(bytes[at + 11]);
        uint32_t rate = 0;
        for (int i = 3; i >= 0; --i)
            rate = rate << 8 | static_cast<unsigned char>(bytes[at + 12 + static_cast<size_t>(i)]);
        EXPECT_LE(channels, frontend::MixFormat::kChannels);
        EXPECT_LE(rate, static_cast<uint32_t>(frontend::MixFormat::kRate));
        ++clips;
    }
    EXPECT_GT(clips, 0u);
}

// Every clip the manifest names plays, and its file lasts as long as the manifest says: the
// engine times loops, one-shots and the choice to stream by the manifest's length alone.
TEST_F(MixerBackendTest, EveryClipOfTheManifestDecodes) {
    const std::filesystem::path manifestFile = std::filesystem::path(SNIPWELL_ASSETS_DIR) / "manifest.json";
    std::ifstream in(manifestFile);
    const engine::Manifest manifest = engine::parseManifest(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), manifestFile.string());
    ASSERT_EQ(manifest.fatal, "");
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    ASSERT_FALSE(manifest.clips.empty());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    const double bytesPerSecond = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    engine::VoiceId id = 1;
    for (const engine::AudioClip& clip : manifest.clips) {
        SCOPED_TRACE(clip.name + " (" + clip.file + ")");
        ASSERT_FALSE(clip.file.empty());
        Mix_Chunk* decoded = Mix_LoadWAV((std::filesystem::path(SNIPWELL_ASSETS_DIR) / clip.file).c_str());
        ASSERT_NE(decoded, nullptr) << Mix_GetError();
        EXPECT_NEAR(decoded->alen / bytesPerSecond, clip.seconds, 0.02);
        Mix_FreeChunk(decoded);
        backend->playOneShot(id, clip, 0.0f, true);
        EXPECT_TRUE(backend->channelOf(id) >= 0 || backend->streams(id));
        backend->stop(id++);
    }
    EXPECT_EQ(backend->loadedClips(), manifest.clips.size());
    EXPECT_TRUE(console.lines().empty()) << console.lines().front().text;
}

TEST_F(MixerBackendTest, MirrorsPauseMuteVolumeAndStop) {
    backend->play(1, machine, true, 0.5f, false);
    const int ch = backend->channelOf(1);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    // A volume of -1 asks without changing anything. Half of MIX_MAX_VOLUME, 128, is 64.
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    backend->setMuted(1, true);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    backend->setVolume(1, 1.0f);
    EXPECT_EQ(Mix_Volume(ch, -1), 0) << "still muted";
    backend->setMuted(1, false);
    // The volume set during the mute was kept: unmuting gives 128, not the 64 from before.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
    backend->pause(1);
    EXPECT_TRUE(Mix_Paused(ch));
    backend->resume(1);
    EXPECT_FALSE(Mix_Paused(ch));
    backend->stop(1);
    EXPECT_FALSE(Mix_Playing(ch));
    EXPECT_EQ(backend->activeVoices(), 0u);
}

// Music is streamed rather than decoded whole (32 s would hold 5.6 MB): the stream mirrors the
// voice as a channel would, and a second long clip while it is taken plays from a channel.
TEST_F(MixerBackendTest, LongClipsStreamAndMirrorPauseMuteVolumeAndStop) {
    backend->play(1, music, true, 0.5f, false);
    ASSERT_TRUE(backend->streams(1));
    // A streamed voice owns no channel, so -1 here does not mean that it is silent.
    EXPECT_EQ(backend->channelOf(1), -1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    backend->setMuted(1, true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    backend->setVolume(1, 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "still muted";
    backend->setMuted(1, false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    backend->pause(1);
    EXPECT_TRUE(Mix_PausedMusic());
    backend->resume(1);
    EXPECT_FALSE(Mix_PausedMusic());

    backend->play(2, panelMusic, true, 0.5f, false);
    EXPECT_FALSE(backend->streams(2));
    const int ch = backend->channelOf(2);
    ASSERT_GE(ch, 0) << "the stream is taken: a channel plays it";
    EXPECT_TRUE(Mix_Playing(ch));
    backend->setVolume(2, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "the other voice's volume leaves the stream alone";

    backend->stop(1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(backend->streams(1));
    EXPECT_TRUE(Mix_Playing(ch));
    backend->play(3, music, false, 1.0f, false);
    EXPECT_TRUE(backend->streams(3)) << "the stream is free again";
    // The same voice id moves from the stream to a channel, so the backend has to halt the stream
    // as well as start the new clip.
    backend->play(3, machine, true, 1.0f, false);
    EXPECT_FALSE(Mix_PlayingMusic()) << "the voice started again with a short clip";
    EXPECT_GE(backend->channelOf(3), 0);
    // Three files over four plays: music was played by voices 1 and 3 but counts once.
    EXPECT_EQ(backend->loadedClips(), 3u) << "each file opened once";
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(MixerBackendTest, AVoiceThatRanOutNeverStopsTheSoundNowOnItsChannel) {
    backend->playOneShot(1, click, 1.0f, false);
    const int ch = backend->channelOf(1);
    ASSERT_GE(ch, 0);
    // Waits at most 100 x 10 ms = 1 s for a 0.15 s clip, so a device that stalls fails the test
    // instead of hanging it.
    for (int i = 0; i < 100 && Mix_Playing(ch); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(Mix_Playing(ch)) << "the click should have ended by itself";
    backend->play(2, machine, true, 1.0f, false);
    ASSERT_EQ(backend->channelOf(2), ch) << "the free channel is reused";
    // Voice 1 once had this same channel. Stopping by the remembered channel number alone would
    // cut off voice 2.
    backend->stop(1);  // the engine's late stop for the click
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_EQ(backend->channelOf(2), ch);
}

TEST_F(MixerBackendTest, AClipThatCannotBeReadIsReportedOnceAndStaysSilent) {
    const engine::AudioClip missing{"missing", "audio/no-such-clip.ogg", 1.0f};
    backend->play(1, missing, false, 1.0f, false);
    backend->play(2, missing, false, 1.0f, false);
    EXPECT_EQ(backend->channelOf(1), -1);
    // Two voices asked for the same unreadable clip, but the failure is reported for the clip, not
    // for each play.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_TRUE(console.lines()[0].text.starts_with("clip 'missing': cannot read '")) << console.lines()[0].text;
    backend->pause(1);  // calls for voices without a channel are harmless
    backend->stop(2);
}

}  // namespace
