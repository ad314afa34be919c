// Each dialog in a window under Xvfb, in both its layouts over the salon: the layout the
// orientation picks is the one drawn, every text of it lies inside its panel and the screen and
// shows ink that stands out, and each button's label sits inside its button.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/linked_assets.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using frontend_test::Box;
using frontend_test::Picture;
using frontend_test::rectOf;
using frontend_test::Rgb;
using nlohmann::json;

/// Pixels inside `area` far from the area's edge colour: the words drawn there.
size_t inkIn(const Picture& p, const Box& area) {
    // Areas are in reference pixels with y upwards, while picture rows count from the top, so y1
    // gives the upper row. In a 1280 x 720 picture k is 2/3, and a box from y 300 to 600 covers
    // rows 320 to 520. The width sets the scale for both axes, which relies on a 16:9 picture.
    const double k = p.width / 1920.0;
    const int x0 = static_cast<int>(area.x0 * k), x1 = static_cast<int>(area.x1 * k);
    const int y0 = static_cast<int>(p.height - area.y1 * k), y1 = static_cast<int>(p.height - area.y0 * k);
    // The top left pixel stands for the background, so an area must start beside its words and not
    // on a letter.
    const Rgb face = p.at(std::max(0, x0), std::max(0, y0));
    size_t ink = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) ink += p.at(x, y).distance(face) > 90;
    return ink;
}

// Runs the real program once per shot, on a scene made up for it. The scene and sandbox files are
// overwritten by each shot, so shots have to follow one another; the pictures and object lists are
// named after dialog and orientation and stay apart.
class DialogShots : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testing_support::linkedAssets(dir.path(), "build.json");
        json order = json::parse(std::ifstream(fs::path(SNIPWELL_ASSETS_DIR) / "scenes" / "build.json"));
        // Adds the made-up scene to the list of scenes, under the name that the shots pass to
        // --scene.
        order["scenes"].push_back("DialogShot");
        std::ofstream(assets / "scenes" / "build.json") << order.dump();
    }

    /// The dialog of `file` opened over the salon with the device in `orientation`.
    std::optional<Picture> shot(const std::string& file, const std::string& orientation, std::vector<json>& objects) {
        std::ifstream in(fs::path(SNIPWELL_ASSETS_DIR) / "scenes" / "dialogs" / file);
        json dialog = json::parse(in)["objects"][0];
        // Shows the dialog whatever its file says, as no game code runs here to open it.
        dialog["active"] = true;
        json scene = json::parse(R"({"objects": [
          {"name": "Main Camera", "position": [0, 0, -10], "tag": "MainCamera",
           "components": [{"type": "Camera", "orthographicSize": 5.4}]},
          {"name": "Salon", "components": [{"type": "Image", "sprite": "background_salon"}]}]})");
        // Appended after the salon, which the dialog has to be drawn over.
        scene["objects"].push_back(dialog);
        const std::string name = fs::path(file).stem().string() + "_" + orientation;
        std::ofstream sceneFile(assets / "scenes" / "DialogShot.json");
        sceneFile << scene.dump(1);
        // Closing writes out the buffered text, which the other process must find complete when it
        // starts.
        sceneFile.close();
        std::ofstream sandboxFile(dir.path() / "sandbox.json");
        sandboxFile << json{{"device", {{"orientation", orientation}}}}.dump();
        sandboxFile.close();
        const fs::path png = dir.path() / (name + ".png"), list = dir.path() / (name + ".jsonl");
        const auto r = frontend_test::runInXvfb({"--assets", assets.string(), "--scene", "DialogShot", "--data-dir",
                                                 (dir.path() / "data").string(), "--sandbox",
                                                 (dir.path() / "sandbox.json").string(), "--screenshot", png.string(),
                                                 "--objects", list.string(), "--at", "0.5"});
        // ASSERT_EQ needs a function returning void, so a failed run is recorded here and the
        // method carries on; the caller stops if there is no picture.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        objects = frontend_test::readObjects(list);
        return frontend_test::loadScreenshot(png, "dialog_" + name + ".png");
    }

    testing_support::TempDir dir;
    fs::path assets;
};

TEST_F(DialogShots, BothLayoutsOfEachDialogShowAllTheirWordsInsideThePanel) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const Box screen{0, 0, 1920, 1080};
    for (const char* file : {"no_internet_dialog.json", "rate_us_dialog.json", "att_dialog.json", "custom_att.json"})
        for (const char* orientation : {"landscapeLeft", "portrait"}) {
            SCOPED_TRACE(std::string(file) + " " + orientation);
            std::vector<json> objects;
            const auto p = shot(file, orientation, objects);
            ASSERT_TRUE(p);
            const std::string shown = std::string(orientation) == "portrait" ? "/Portrait" : "/Landscape";
            const std::string hidden = std::string(orientation) == "portrait" ? "/Landscape" : "/Portrait";
            std::optional<Box> panel;
            size_t texts = 0;
            for (const json& o : objects) {
                const std::string path = o["path"];
                // Matches the root of the other layout only, since its children have longer paths.
                if (path.ends_with(hidden)) {
                    EXPECT_NE(o["active"], true) << path;
                }
                if (path.ends_with(shown + "/Panel") && o["active"] == true) panel = rectOf(o, "Image");
            }
            // Stops before the panel is dereferenced below. It is still empty if the wanted layout
            // is missing or inactive, or has no panel image.
            ASSERT_TRUE(panel) << "the " << shown << " layout is not up";
            EXPECT_TRUE(panel->inside(screen, 1)) << "the panel leaves the screen";
            for (const json& o : objects) {
                const std::string path = o["path"];
                const auto text = rectOf(o, "Text");
                // The slash after the layout name keeps to objects below the layout; inactive ones
                // and those without a Text are passed over.
                if (o["active"] != true || !text || path.find(shown + "/") == std::string::npos) continue;
                SCOPED_TRACE(path);
                ++texts;
                EXPECT_TRUE(text->inside(*panel, 1)) << "the words leave the panel";
                // An active text in the right place can still draw nothing, or draw in a colour
                // too close to its background, so the pixels are counted as well.
                EXPECT_GT(inkIn(*p, *text), 150u) << "no words to be seen";
                // A message's words stay in their box: nothing drawn just beside it.
                if (path.ends_with("/Message")) {
                    // For a box from x 600 to 1320 the strips are 576 to 600 and 1320 to 1344.
                    // Each is measured against its own corner colour, and fewer than 20 differing
                    // pixels are tolerated.
                    for (const Box beside : {Box{text->x0 - 24, text->y0, text->x0, text->y1},
                                             Box{text->x1, text->y0, text->x1 + 24, text->y1}}) {
                        EXPECT_LT(inkIn(*p, beside), 20u) << "words spill out of the box at x " << beside.x0;
                    }
                }
                // Cuts off the last part of the path to get the object holding the text. Only a
                // parent with both an Image and a Button counts as a button, so messages and
                // titles placed elsewhere skip the check.
                const std::string parent = path.substr(0, path.rfind('/'));
                for (const json& b : objects) {
                    const auto face = rectOf(b, "Image");
                    if (b["path"] == parent && face && frontend_test::component(b, "Button")) {
                        EXPECT_TRUE(text->inside(*face, 1)) << "the label leaves its button";
                    }
                }
            }
            // Without a minimum, a layout whose texts were not found would pass with nothing
            // checked.
            EXPECT_GE(texts, 3u);
        }
}

}  // namespace
