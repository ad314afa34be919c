/*
 * Loads a small scene from JSON text, runs one frame, then parses the dump line by line and checks
 * each object's path, state and on-screen rectangles.
 */
#include "frontend/scene_dump.h"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/test_world.h"

namespace {

TEST(SceneDump, ListsEveryObjectWithWhereTheScreenShowsIt) {
    testing_support::TestWorld w;
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4}]},
        {"name": "Canvas", "children": [
            {"name": "Face", "tag": "Customer", "position": [1, 2, 0],
             "components": [{"type": "Image", "size": [2, 1]}, {"type": "BoxCollider2D", "size": [1, 1]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Text", "text": "Hi"}]}
        ]}
    ]})"),
              "");
    w.frames(1);
    std::vector<nlohmann::json> lines;
    std::istringstream in(frontend::dumpObjects(*w.world));
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    // Camera, canvas and the canvas's two children give four lines, parents before children; the
    // check is fatal because the fixed indexes below rely on it.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["path"], "Main Camera");
    const nlohmann::json& face = lines[2];
    EXPECT_EQ(face["path"], "Canvas/Face");
    EXPECT_EQ(face["tag"], "Customer");
    EXPECT_EQ(face["active"], true);
    // 100 pixels per unit, the screen centre at the camera: (1, 2) is pixel (1060, 740).
    EXPECT_EQ(face["screen"], nlohmann::json::array({1060.0, 740.0}));
    ASSERT_EQ(face["components"].size(), 2u);
    EXPECT_EQ(face["components"][0]["type"], "Image");
    // Corners run low x, low y, high x, high y, with y growing upwards: 2 x 1 units is 200 x 100
    // pixels, so 1060 ± 100 and 740 ± 50.
    EXPECT_EQ(face["components"][0]["rect"], nlohmann::json::array({960.0, 690.0, 1160.0, 790.0}));
    EXPECT_EQ(face["components"][1]["type"], "BoxCollider2D");
    EXPECT_EQ(face["components"][1]["rect"], nlohmann::json::array({1010.0, 690.0, 1110.0, 790.0}));
    // An inactive object still gets its line, components included, and is told apart only by its
    // flag.
    EXPECT_EQ(lines[3]["path"], "Canvas/Hidden");
    EXPECT_EQ(lines[3]["active"], false);
    EXPECT_EQ(lines[3]["components"][0]["text"], "Hi");
}

}  // namespace
