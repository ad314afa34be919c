// The asset library: reading the manifest (and surviving a broken one) and naming sprites and
// clips from scene files.

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/base/read_file.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "support/hostile_files.h"
#include "support/test_world.h"

namespace {

class AssetLibrary : public ::testing::Test {
protected:
    // Fetched from the world on each call, so the tests fill the same library that scene loading
    // looks names up in.
    engine::Assets& assets() { return w.world->system<engine::Assets>(); }
    // Matches part of a line, for tests that know only the start of a message; only lines the
    // console still keeps are searched.
    bool consoleMentions(const std::string& text) const {
        for (const auto& line : w.console.lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    testing_support::TestWorld w;
};

TEST_F(AssetLibrary, ReadsSpritesAndClipsWithDefaults) {
    EXPECT_EQ(assets().loadManifestText(R"({
        "sprites": {"face": {"file": "sprites/face.png", "size": [512, 256]},
                    "dot": {"size": [10, 20], "pixelsPerUnit": 10}},
        "clips": {"snip": {"file": "audio/snip.wav", "seconds": 0.4}}})",
                                        "m.json"),
              "");
    const engine::SpriteRef face = assets().sprite("face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->file, "sprites/face.png");
    // Without pixelsPerUnit a sprite gets 100: 512 / 100 = 5.12 and 256 / 100 = 2.56. The dot sets
    // 10, so its 10 by 20 pixels become 1 by 2 units.
    EXPECT_EQ(face->worldSize(), (engine::Vec2{5.12f, 2.56f}));
    EXPECT_EQ(assets().sprite("dot")->worldSize(), (engine::Vec2{1, 2}));
    ASSERT_TRUE(assets().clip("snip"));
    EXPECT_FLOAT_EQ(assets().clip("snip")->seconds, 0.4f);
    // Sprites and clips are named separately: a clip's name does not find a sprite.
    EXPECT_FALSE(assets().sprite("snip"));
}

TEST_F(AssetLibrary, TheProjectManifestLoadsCleanly) {
    // The macro must expand to a string literal, since it is joined to the file name at compile
    // time. This test reads the project's real manifest, so a bad entry added there fails here.
    EXPECT_EQ(assets().loadManifest(SNIPWELL_ASSETS_DIR "/manifest.json"), "");
    EXPECT_GT(assets().spriteCount(), 0u);
    EXPECT_GT(assets().clipCount(), 0u);
}

// A field value nested far deeper than any manifest needs; the JSON reader would recurse per level.
const std::string kDeepManifest = "{\"sprites\": {\"a\": {\"size\": " + std::string(47000, '[') + "}}}";

TEST_F(AssetLibrary, AnUnusableManifestEmptiesTheLibraryWithOneClearError) {
    // Positions count from 1. In the deep manifest 27 characters and three open braces come before
    // the first bracket, so that bracket is level 4 at column 28, and level 65, the first one too
    // deep, stands at column 24 + 65 = 89. An overlong number is quoted by its first 24
    // characters, sign included, followed by dots.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"sprites": {"a": {"size": [1, 1]}},)", "asset manifest 'bad.json': malformed JSON at line 1"},
        {R"([1, 2])", "asset manifest 'bad.json': expected an object"},
        {"", "asset manifest 'bad.json': malformed JSON"},
        {"{\"clips\": {\"snip\":\n {\"seconds\": 1e400}}}",
         "asset manifest 'bad.json': the number 1e400 is beyond the range of a double at line 2, column 14"},
        {"{\"sprites\": {\"a\": {\"size\": [-123456789012345678901234567890e999, 1]}}}",
         "asset manifest 'bad.json': the number -12345678901234567890123... is beyond the range of a double"},
        {kDeepManifest.c_str(), "asset manifest 'bad.json': nested deeper than 64 levels at line 1, column 89"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, or a failure in the deep case would print 47000 brackets.
        SCOPED_TRACE(std::string(c.text).substr(0, 80));
        // Added anew for each case, because the failed load before it emptied the library. Without
        // an entry to lose, the count of 0 below would prove nothing.
        assets().addSprite({"old", "", {1, 1}, 100});
        // Drops the lines of earlier cases, so the error found below must come from this load.
        w.console.clear();
        const std::string error = assets().loadManifestText(c.text, "bad.json");
        // Only a part is compared, as some expected texts stop before the position that the full
        // message gives.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(w.console.has(error));
        EXPECT_EQ(assets().spriteCount(), 0u);
    }
    EXPECT_NE(assets().loadManifest("/nonexistent/manifest.json").find("cannot read the file"), std::string::npos);
}

TEST_F(AssetLibrary, AManifestPathThatIsNoReadableFileIsRefusedAtOnce) {
    testing_support::TempDir dir;
    for (const auto& kind : testing_support::hostileFiles(engine::file_limits::kManifest)) {
        SCOPED_TRACE(kind.name);
        const auto path = dir.path() / (std::string(kind.name) + ".json");
        testing_support::makeHostileFile(kind, path, engine::file_limits::kManifest);
        // The whole message is compared, so both the path and the reason belonging to this kind of
        // file must appear exactly.
        EXPECT_EQ(assets().loadManifest(path),
                  "asset manifest '" + path.string() + "': cannot read the file (" + kind.reason + ")");
    }
}

TEST_F(AssetLibrary, ABadEntryIsSkippedAndNamedTheOthersStay) {
    // One returned string gathers the faults of all entries. The extreme numbers here fit a
    // double, so the JSON reader accepts them, and they fail only as floats: 1e-300 and 1e-60
    // become 0, while 1e39 and 1e300 exceed the largest float, about 3.4e38.
    const std::string error = assets().loadManifestText(R"({
        "sprites": {"good": {"size": [2, 2]}, "flat": {"size": [0, 5]}, "typo": {"size": [1, 1], "pixelPerUnit": 5},
                    "nosize": {"file": "x.png"}, "tiny": {"size": [1e-300, 1]}, "huge": {"size": [1, 1e39]},
                    "dense": {"size": [1, 1], "pixelsPerUnit": 1e-60}},
        "clips": {"ok": {"seconds": 1}, "neg": {"seconds": -1}, "endless": {"seconds": 1e300}},
        "fonts": {}})",
                                                        "m.json");
    for (const char* expected :
         {"asset manifest 'm.json': sprite 'flat': field 'size'",
          "asset manifest 'm.json': sprite 'typo': unknown field 'pixelPerUnit'",
          "asset manifest 'm.json': sprite 'nosize': field 'size' is missing",
          "asset manifest 'm.json': clip 'neg': field 'seconds'", "asset manifest 'm.json': unknown section 'fonts'",
          // Numbers a float turns into zero or infinity.
          "asset manifest 'm.json': sprite 'tiny': field 'size'",
          "asset manifest 'm.json': sprite 'huge': field 'size'",
          "asset manifest 'm.json': sprite 'dense': field 'pixelsPerUnit'",
          "asset manifest 'm.json': clip 'endless': field 'seconds'"}) {
        EXPECT_NE(error.find(expected), std::string::npos) << expected;
        EXPECT_TRUE(consoleMentions(expected)) << expected;
    }
    // One of seven sprites stays. A single unknown field drops its whole entry: 'typo' has a valid
    // size and is still refused.
    EXPECT_EQ(assets().spriteCount(), 1u);
    EXPECT_TRUE(assets().sprite("good"));
    EXPECT_EQ(assets().clipCount(), 1u);
}

TEST_F(AssetLibrary, ScenesNameSpritesAndClipsAndNullMeansNone) {
    // The arguments are name, file, size in pixels and pixels per unit. The entries must exist
    // before the scene loads, because names are looked up during the load.
    assets().addSprite({"face", "", {200, 100}, 100});
    assets().addClip({"snip", "", 0.4f});
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Image", "sprite": "face"},
                                     {"type": "AudioSource", "clip": "snip"}]},
        {"name": "B", "components": [{"type": "Image", "sprite": null}, {"type": "AudioSource", "clip": null}]}
    ]})"),
              "");
    engine::GameObject* a = w.world->findByPath("A");
    EXPECT_EQ(a->getComponent<engine::Image>()->sprite.name(), "face");
    // The scene gives no size, so the image takes the sprite's: 200 / 100 by 100 / 100 units.
    EXPECT_EQ(a->getComponent<engine::Image>()->size(), (engine::Vec2{2, 1}));
    EXPECT_EQ(a->getComponent<engine::AudioSource>()->clip.name(), "snip");
    engine::GameObject* b = w.world->findByPath("B");
    EXPECT_FALSE(b->getComponent<engine::Image>()->sprite);
    EXPECT_FALSE(b->getComponent<engine::AudioSource>()->clip);
}

TEST_F(AssetLibrary, AnUnknownOrMistypedNameFailsTheLoadNamingIt) {
    assets().addSprite({"face", "", {1, 1}, 100});
    // The library holds 'face' only as a sprite, so naming it as a clip is as unknown as a name
    // that exists nowhere.
    const struct {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({"type": "Image", "sprite": "frown"})", "unknown sprite 'frown'"},
        {R"({"type": "AudioSource", "clip": "face"})", "unknown clip 'face'"},
        {R"({"type": "Image", "sprite": 3})", "expected a sprite name or null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string error = w.loadText(std::string(R"({"objects": [{"name": "Panel", "children": [
            {"name": "Face", "components": [)") + c.component +
                                                 "]}]}]}",
                                             "level.json");
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("level.json"), std::string::npos) << error;
        // The error gives the full path of the object, not just its own name, so that one of
        // several objects called Face could be told apart.
        EXPECT_NE(error.find("Panel/Face"), std::string::npos) << error;
        // A failed load leaves nothing behind: even the parent, which has no fault of its own, is
        // not in the world.
        EXPECT_EQ(w.world->findByPath("Panel"), nullptr);
    }
}

TEST_F(AssetLibrary, ReferencesOutliveAReload) {
    const engine::SpriteRef held = assets().addSprite({"face", "f.png", {10, 10}, 100});
    // Loading a manifest replaces the library's content instead of adding to it, so 'face' can no
    // longer be looked up. The reference taken earlier still keeps its sprite's data readable.
    assets().loadManifestText(R"({"sprites": {"other": {"size": [1, 1]}}})", "m.json");
    EXPECT_FALSE(assets().sprite("face"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->file, "f.png");
}

}  // namespace
