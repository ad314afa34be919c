// The executable in a window under Xvfb: what it shows, how scripts and snapshots see it, and
// what it does without a display.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using frontend_test::Picture;
using frontend_test::Rgb;

// An assets folder with the real art and sound and one scene of known content.
class WindowRun : public ::testing::Test {
protected:
    // Builds a small assets tree in a temporary folder: the manifest is copied, sprites and audio
    // are linked to the real ones, and the scenes are written here. Tests can then rely on exact
    // positions and colours while still drawing real art.
    void SetUp() override {
        const std::filesystem::path real = SNIPWELL_ASSETS_DIR;
        std::filesystem::create_directories(assets.path() / "scenes");
        std::filesystem::copy_file(real / "manifest.json", assets.path() / "manifest.json");
        std::filesystem::create_directory_symlink(real / "sprites", assets.path() / "sprites");
        std::filesystem::create_directory_symlink(real / "audio", assets.path() / "audio");
        // Probe is the only scene in the build order, and args() names no scene.
        std::ofstream(assets.path() / "scenes" / "build.json") << R"({"scenes": ["Probe"]})";
        // Six objects: Main Camera, Canvas, Face, Red, Button and Label. Adding or removing one
        // changes the snapshot count of 10 expected further down, and moving one changes the
        // points sampled from the pictures.
        std::ofstream(assets.path() / "scenes" / "Probe.json") << R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "backgroundColor": [0.2, 0.4, 0.6, 1]}]},
            {"name": "Canvas", "children": [
                {"name": "Face", "position": [-4, 0, 0], "components": [{"type": "Image", "sprite": "face_boy"}]},
                {"name": "Red", "position": [4, 2, 0], "components": [{"type": "Image", "color": [1, 0, 0, 1],
                    "size": [2, 2], "raycastTarget": false}]},
                {"name": "Button", "position": [4, -3, 0], "components": [{"type": "Image", "sprite": "button_blank"},
                    {"type": "Button", "onClick": [{"target": "Canvas/Red", "method": "SetActive", "arg": false}]}],
                 "children": [{"name": "Label", "components": [{"type": "Text", "text": "Hide",
                    "color": [1, 1, 1, 1], "fontSize": 60, "size": [3, 1]}]}]}
            ]}
        ]})";
        // The click falls between the two moments the first test photographs, 0.25 s and 1.0 s, so
        // one script serves both the picture before it and the one after.
        std::ofstream(dir.path() / "click.jsonl") << R"({"at": 0.5, "click": "Canvas/Button"})"
                                                  << "\n";
    }

    // Options for a run that writes a picture and an object snapshot at the same moment. The
    // snapshot takes the picture's full name plus an ending, so after.png goes with
    // after.png.jsonl.
    std::vector<std::string> args(const std::string& shot, double at) {
        return {"--assets",     assets.path().string(),
                "--data-dir",   (dir.path() / "data").string(),
                "--script",     (dir.path() / "click.jsonl").string(),
                "--screenshot", (dir.path() / shot).string(),
                "--at",         std::to_string(at),
                "--objects",    (dir.path() / (shot + ".jsonl")).string()};
    }

    /// A world point's pixel in a 1280 x 720 picture of the reference screen.
    static std::pair<int, int> pixel(float x, float y) {
        // The reference screen is 1920 wide, so each of its pixels becomes 2/3 of a picture pixel.
        const float k = 1280.0f / 1920.0f;
        // One world unit is 100 reference pixels, with the origin at the centre (960, 540). World
        // y grows upwards but picture rows count down, hence the subtraction from 720. For (4, 2):
        // x = 1360 * 2/3 = 906 and y = 720 - 740 * 2/3 = 226, both truncated.
        return {static_cast<int>((960 + x * 100) * k), static_cast<int>(720 - (540 + y * 100) * k)};
    }

    testing_support::TempDir assets, dir;
};

// Takes two separate runs of the same script, one stopped before the click and one after it, and
// compares the same world points in both pictures.
TEST_F(WindowRun, TheScreenshotShowsTheSceneAndAScriptedClickChangesIt) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const auto before = frontend_test::runInXvfb(args("before.png", 0.25));
    ASSERT_EQ(before.exitCode, 0) << before.output;
    const auto after = frontend_test::runInXvfb(args("after.png", 1.0));
    ASSERT_EQ(after.exitCode, 0) << after.output;
    EXPECT_EQ(after.output.find("error"), std::string::npos) << after.output;

    auto a = Picture::load(dir.path() / "before.png");
    auto b = Picture::load(dir.path() / "after.png");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, 1280);  // the default window of a 1920 x 1080 desktop
    ASSERT_EQ(a->height, 720);
    // The background is the camera's 0.2, 0.4, 0.6 multiplied by 255.
    const Rgb background{51, 102, 153}, red{255, 0, 0}, skin{246, 201, 166}, hair{90, 58, 34};
    auto px = [](const Picture& p, float x, float y) {
        const auto [i, j] = pixel(x, y);
        return p.mean(i, j, 2);
    };
    // The origin lies in the gap between the face, whose right edge is at x = -1.4, and the red
    // square, which starts at x = 3. Flat colours get a tolerance of 3; drawn art gets 12 or 20.
    EXPECT_LE(px(*a, 0, 0).distance(background), 3);
    // The face where the scene puts it: forehead skin, hair on top (face_boy: 520 x 620 pixels).
    EXPECT_LE(px(*a, -4.6f, 0.5f).distance(skin), 12);
    EXPECT_LE(px(*a, -4.3f, 1.6f).distance(hair), 20);
    // The face is 6.2 units high around y = 0, so its top edge is at 3.1. A point at 3.4 must
    // still be background, which fails if the face is drawn too high or too large.
    EXPECT_LE(px(*a, -4, 3.4f).distance(background), 3);
    EXPECT_LE(px(*a, 4, 2).distance(red), 3);
    // After the click the red square is gone, the rest unchanged.
    EXPECT_LE(px(*b, 4, 2).distance(background), 3);
    EXPECT_LE(px(*b, -4.6f, 0.5f).distance(skin), 12);
    // The button's label: white ink on the orange button.
    int white = 0;
    // Walks across the label in steps of 0.02 units, about 1.3 picture pixels, and counts
    // near-white samples. Letters are thin and the samples are averaged, so only a handful out of
    // roughly a hundred is required.
    for (float x = -1; x <= 1; x += 0.02f) white += px(*a, 4 + x, -3).distance({255, 255, 255}) < 40;
    EXPECT_GT(white, 5);

    // The snapshot taken with the picture says where things are.
    const auto objects = frontend_test::readObjects(dir.path() / "after.png.jsonl");
    // Starts false so that the check also fails if Canvas/Red is absent from the snapshot: a
    // hidden object must be listed as inactive, not dropped.
    bool redHidden = false;
    for (const auto& o : objects)
        if (o["path"] == "Canvas/Red") redHidden = o["active"] == false;
    EXPECT_TRUE(redHidden);
}

// A missing display is tolerated unless the run was asked for a picture: a plain run falls back to
// headless and exits with 0, while a screenshot request exits with 1 and leaves no file.
TEST_F(WindowRun, WithoutADisplayItSaysSoAndRunsHeadless) {
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const auto run = frontend_test::runSnipwell(
        {"--assets", assets.path().string(), "--data-dir", (dir.path() / "data").string(), "--frames", "3"}, noDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless\n"),
              std::string::npos)
        << run.output;

    const auto shot = frontend_test::runSnipwell(args("none.png", 0.5), noDisplay);
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.output.find("--screenshot needs a window: neither DISPLAY nor WAYLAND_DISPLAY is set"),
              std::string::npos)
        << shot.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.png"));

    // A snapshot needs no window.
    const auto snap = frontend_test::runSnipwell({"--headless", "--assets", assets.path().string(), "--data-dir",
                                                  (dir.path() / "data").string(), "--objects",
                                                  (dir.path() / "h.jsonl").string(), "--at", "0.2"});
    EXPECT_EQ(snap.exitCode, 0) << snap.output;
    // The scene's six, the holder of the test ads (which draws nothing while no ad is up) and the
    // developer tools' root with its two (nothing drawn while hidden).
    EXPECT_EQ(frontend_test::readObjects(dir.path() / "h.jsonl").size(), 10u);
}

TEST_F(WindowRun, AScreenshotAfterTheRunEndsIsAnError) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    auto a = args("late.png", 5.0);
    // The run stops at 1 s, so the moment asked for, 5 s, never comes.
    a.insert(a.end(), {"--seconds", "1"});
    const auto run = frontend_test::runInXvfb(a);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("the run ended before --at 5 s: no screenshot written"), std::string::npos) << run.output;
}

// What the dynamic loader reports opening during a run (LD_DEBUG=files), one process per file.
std::string loadedFiles(const std::filesystem::path& dir) {
    // The loader adds the process id to the LD_DEBUG_OUTPUT name, so a run may leave several
    // files. They are joined in whatever order the directory yields, which is enough for searching
    // by name.
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        all += text.str();
    }
    return all;
}

TEST_F(WindowRun, RunsWithoutAWindowMapNoWindowLibraries) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> unset;
    };
    // The two ways to end up without a window: asking for it, and having no display to open one
    // on.
    const Case cases[] = {
        {"headless", {"--headless", "--frames", "1"}, {}},
        {"no display", {"--frames", "1"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log folder for each case keeps one run's loader report out of the next one's
        // search.
        testing_support::TempDir log;
        std::vector<std::string> args{"--assets", assets.path().string(), "--data-dir", (dir.path() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = frontend_test::runSnipwell(
            args, c.unset, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", (log.path() / "ld").string()}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string loaded = loadedFiles(log.path());
        // Guards the two checks below: an empty report would contain neither name and let them
        // pass without proving anything.
        ASSERT_NE(loaded.find("file=libstdc++"), std::string::npos) << "the loader reported nothing:\n" << loaded;
        EXPECT_EQ(loaded.find("snipwell_window"), std::string::npos) << loaded;
        EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << loaded;
    }
}

TEST_F(WindowRun, AWindowRunOpensTheWindowModule) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    testing_support::TempDir log;
    // The screen size is spelled out only because the environment variables follow it in the
    // parameter list.
    const auto run =
        frontend_test::runInXvfb(args("module.png", 0.25), 1920, 1080,
                                 {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", (log.path() / "ld").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Picture::load(dir.path() / "module.png"));
    // Every process of the run writes its own file; the game's is the one that opened the module.
    bool found = false;
    // The SDL check applies only to a report that mentions the module, so both must have been
    // opened by the same process. Without the found flag, a run that never opened the module would
    // skip every file and pass.
    for (const auto& entry : std::filesystem::directory_iterator(log.path())) {
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        if (text.str().find("snipwell_window.so") == std::string::npos) continue;
        found = true;
        EXPECT_NE(text.str().find("file=libSDL2-2.0"), std::string::npos);
    }
    EXPECT_TRUE(found) << loadedFiles(log.path());
}

TEST_F(WindowRun, WithoutTheWindowModuleItSaysSoAndRunsHeadless) {
    // The executable alone in a folder: a hard link keeps it the same file, cheaply.
    testing_support::TempDir alone;
    const auto exe = alone.path() / "snipwell";
    std::error_code ec;
    // Hard links cannot cross file systems; the error code keeps that from throwing, and the copy
    // takes over.
    std::filesystem::create_hard_link(SNIPWELL_EXECUTABLE, exe, ec);
    if (ec) std::filesystem::copy_file(SNIPWELL_EXECUTABLE, exe);
    const std::string expected = "No window (the window module cannot be loaded: '" +
                                 (alone.path() / "snipwell_window.so").string() + "' is missing): running headless\n";

    // DISPLAY is set so that the missing module, not a missing display, is the reason reported.
    const auto run = frontend_test::runProgram(
        exe, {"--assets", assets.path().string(), "--data-dir", (dir.path() / "data").string(), "--frames", "3"}, {},
        {{"DISPLAY", ":99"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;

    const auto shot = frontend_test::runProgram(exe, args("none.png", 0.5), {}, {{"DISPLAY", ":99"}});
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.output.find("--screenshot needs a window: the window module cannot be loaded"), std::string::npos)
        << shot.output;
}

}  // namespace
