#include "frontend/sdl/scene_renderer.h"

#include <fstream>

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "frontend/sdl/texture_cache.h"
#include "support/test_world.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Draws a world into a software renderer over a plain surface: no display needed.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        // A solid magenta square as a sprite file.
        std::ofstream(dir.path() / "square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#FF00FF"/></svg>)";
        // Left half red, right half blue: shows which way a flip mirrors.
        std::ofstream(dir.path() / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="100" height="100" fill="#FF0000"/><rect x="100" width="100" height="100" fill="#0000FF"/></svg>)";
        auto& assets = w.world->system<engine::Assets>();
        assets.addSprite({"square", "square.svg", {100, 100}, 100});
        assets.addSprite({"halves", "halves.svg", {200, 100}, 100});
        assets.addSprite({"broken", "missing.svg", {100, 100}, 100});
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
    }

    void draw(int outWidth = 1280, int outHeight = 720) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<frontend::SceneRenderer>(sdl, dir.path(), w.console);
        renderer->draw(*w.world);
        pixels.resize(static_cast<size_t>(outWidth * outHeight) * 4);
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), outWidth * 4), 0);
        width = outWidth;
    }
    /// The colour at a world point (the camera at the origin, size 5.4).
    Rgb at(float x, float y) const {
        const engine::Vec2 p = renderer->letterbox().screenToWindow({960 + x * 100, 540 + y * 100});
        const size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb window(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    testing_support::TestWorld w;
    testing_support::TempDir dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<frontend::SceneRenderer> renderer;
    std::vector<uint8_t> pixels;
    int width = 0;
};

#define EXPECT_RGB(actual, R, G, B)                     \
    do {                                                \
        const Rgb c_ = (actual);                        \
        EXPECT_NEAR(c_.r, R, 3) << "red of " #actual;   \
        EXPECT_NEAR(c_.g, G, 3) << "green of " #actual; \
        EXPECT_NEAR(c_.b, B, 3) << "blue of " #actual;  \
    } while (0)

constexpr const char* kCamera = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "backgroundColor": [0.2, 0.4, 0.6, 1]}]})";

TEST_F(SceneRendererTest, DrawsImagesAndSpritesWhereTheCameraSeesThemInHierarchyOrder) {
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Sprites", "children": [
            {"name": "Square", "position": [-6, -3, 0], "components": [{"type": "SpriteRenderer", "sprite": "square"}]},
            {"name": "Behind", "position": [-6, 3, 0], "components": [{"type": "SpriteRenderer", "sprite": "square",
                "sortingOrder": 2}]},
            {"name": "Front", "position": [-6, 3, 0], "scale": [0.5, 0.5, 1], "components": [{"type": "SpriteRenderer",
                "sprite": "square", "color": [1, 0, 0, 1], "sortingOrder": 3}]}
        ]},
        {"name": "Canvas", "children": [
            {"name": "Red", "position": [-3, 0, 0], "components": [{"type": "Image", "color": [1, 0, 0, 1], "size": [2, 2]}]},
            {"name": "Under", "position": [0, -3, 0], "components": [{"type": "Image", "color": [1, 1, 1, 1], "size": [2, 2]}]},
            {"name": "Over", "position": [0, -3, 0], "components": [{"type": "Image", "color": [0, 0, 0, 1], "size": [1, 1]}]},
            {"name": "Glass", "position": [3, 0, 0], "components": [{"type": "Image", "color": [1, 1, 1, 0.5], "size": [1, 1]}]},
            {"name": "Off", "position": [6, 0, 0], "components": [{"type": "Image", "enabled": false, "color": [1, 1, 0, 1]}]},
            {"name": "Gone", "active": false, "position": [6, -3, 0], "components": [{"type": "Image", "color": [1, 1, 0, 1]}]}
        ]}
    ]})"),
              "");
    w.frames(1);
    draw();
    EXPECT_RGB(at(-6, -3), 255, 0, 255);     // the sprite's own picture
    EXPECT_RGB(at(-6, 3), 255, 0, 0);        // sorting order 3 over 2; magenta tinted red is red
    EXPECT_RGB(at(-6, 3.4f), 255, 0, 255);   // the larger square behind shows around it
    EXPECT_RGB(at(-3, 0), 255, 0, 0);        // a plain rectangle of its colour
    EXPECT_RGB(at(-3, 1.2f), 51, 102, 153);  // outside it: the camera's background
    EXPECT_RGB(at(0, -3), 0, 0, 0);          // a later sibling covers an earlier one
    EXPECT_RGB(at(0.8f, -3), 255, 255, 255);
    EXPECT_RGB(at(3, 0), 153, 178, 204);  // half-transparent white over the background
    EXPECT_RGB(at(6, 0), 51, 102, 153);   // disabled image: nothing
    EXPECT_RGB(at(6, -3), 51, 102, 153);  // inactive object: nothing
    EXPECT_GT(renderer->stats().items, 0u);
}

TEST_F(SceneRendererTest, FillsRotationScaleAndFlipsShapeThePicture) {
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Half", "position": [-4, 3, 0], "components": [{"type": "Image", "color": [0, 1, 0, 1], "size": [4, 1],
            "fillAmount": 0.5, "fillMethod": "Horizontal", "fillOrigin": "Left"}]},
        {"name": "Pie", "position": [4, 3, 0], "components": [{"type": "Image", "color": [1, 1, 0, 1], "size": [2, 2],
            "fillAmount": 0.25, "fillMethod": "Radial360", "fillOrigin": "Top", "fillClockwise": true}]},
        {"name": "Bar", "position": [-4, -3, 0], "rotation": [0, 0, 90], "components": [{"type": "Image",
            "color": [1, 1, 1, 1], "size": [4, 0.5]}]},
        {"name": "Mirror", "position": [4, -3, 0], "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer",
            "sprite": "halves", "flipX": true}]}
    ]})"),
              "");
    w.frames(1);
    draw();
    EXPECT_RGB(at(-5, 3), 0, 255, 0);         // left half of the strip shows
    EXPECT_RGB(at(-3, 3), 51, 102, 153);      // right half is cut
    EXPECT_RGB(at(4.5f, 3.5f), 255, 255, 0);  // a quarter turn clockwise from the top: the top-right
    EXPECT_RGB(at(3.5f, 3.5f), 51, 102, 153);
    EXPECT_RGB(at(4.5f, 2.5f), 51, 102, 153);
    EXPECT_RGB(at(-4, -1.5f), 255, 255, 255);  // turned upright
    EXPECT_RGB(at(-2.5f, -3), 51, 102, 153);
    EXPECT_RGB(at(3, -3), 0, 0, 255);  // mirrored: blue on the left, scaled to 4 x 2
    EXPECT_RGB(at(5, -3), 255, 0, 0);
    EXPECT_RGB(at(5.8f, -3), 255, 0, 0);
}

// A picture mostly transparent, which the atlas keeps without its margin, draws where the whole
// picture would: plain, mirrored, and cut by a radial fill across its visible part.
TEST_F(SceneRendererTest, APictureKeptWithoutItsMarginDrawsWhereTheWholeOneWould) {
    // 200 x 100, blue from x 150 to 190 and y 20 to 80 only: world (0.5, 0.3) to (0.9, -0.3) from its centre.
    std::ofstream(dir.path() / "edge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                           << R"(<rect x="150" y="20" width="40" height="60" fill="#0000FF"/></svg>)";
    w.world->system<engine::Assets>().addSprite({"edge", "edge.svg", {200, 100}, 100});
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Plain", "position": [-4, 3, 0], "components": [{"type": "SpriteRenderer", "sprite": "edge"}]},
        {"name": "Mirrored", "position": [0, 3, 0], "components": [{"type": "SpriteRenderer", "sprite": "edge",
            "flipX": true}]},
        {"name": "Canvas", "children": [
            {"name": "Quarter", "position": [4, 3, 0], "components": [{"type": "Image", "sprite": "edge", "size": [2, 1],
                "fillAmount": 0.25, "fillMethod": "Radial360", "fillOrigin": "Top", "fillClockwise": true}]}
        ]}
    ]})"),
              "");
    w.frames(1);
    draw();
    EXPECT_RGB(at(-4 + 0.7f, 3), 0, 0, 255);
    EXPECT_RGB(at(-4 + 0.7f, 3.25f), 0, 0, 255);
    EXPECT_RGB(at(-4 + 0.95f, 3), 51, 102, 153);  // right of the blue, inside the picture
    EXPECT_RGB(at(-4 - 0.5f, 3), 51, 102, 153);
    EXPECT_RGB(at(-0.7f, 3), 0, 0, 255);
    EXPECT_RGB(at(0.7f, 3), 51, 102, 153);
    EXPECT_RGB(at(4.7f, 3.15f), 0, 0, 255);     // the top-right quarter shows the blue's upper half
    EXPECT_RGB(at(4.7f, 2.85f), 51, 102, 153);  // not its lower half
}

TEST_F(SceneRendererTest, TextsAreDrawnInTheirColourInsideTheirRectangle) {
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Title", "position": [0, 0, 0], "components": [{"type": "Text", "text": "HELLO\nSALON",
            "color": [1, 1, 0, 1], "fontSize": 100, "size": [8, 3]}]}
    ]})"),
              "");
    w.frames(1);
    draw();
    int yellow = 0, yellowOutside = 0;
    for (float y = -2.5f; y <= 2.5f; y += 0.05f)
        for (float x = -6; x <= 6; x += 0.05f) {
            const Rgb c = at(x, y);
            const bool isYellow = c.r > 200 && c.g > 200 && c.b < 80;
            const bool inside = std::abs(x) < 4 && std::abs(y) < 1.5f;
            (inside ? yellow : yellowOutside) += isYellow;
        }
    EXPECT_GT(yellow, 300);  // two lines of 100-pixel glyphs
    EXPECT_EQ(yellowOutside, 0);
    // Two lines, centred: ink above and below the middle.
    bool inkTop = false, inkBottom = false;
    for (float x = -3; x <= 3; x += 0.02f) {
        inkTop |= at(x, 0.6f).b < 80;
        inkBottom |= at(x, -0.6f).b < 80;
    }
    EXPECT_TRUE(inkTop);
    EXPECT_TRUE(inkBottom);
}

TEST_F(SceneRendererTest, LetterboxesIntoASquareOutputAndReportsAFileThatFails) {
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Broken", "components": [{"type": "Image", "sprite": "broken", "color": [1, 0, 0, 1]}]}
    ]})"),
              "");
    w.frames(1);
    draw(1000, 1000);
    EXPECT_RGB(window(500, 10), 0, 0, 0);       // the bar above the picture
    EXPECT_RGB(window(500, 990), 0, 0, 0);      // and below
    EXPECT_RGB(window(20, 500), 51, 102, 153);  // the picture spans the width
    EXPECT_RGB(at(0, 0), 255, 0, 0);            // a broken file: a plain rectangle of its tint
    size_t reports = 0;
    for (const auto& l : w.console.lines()) reports += l.text.starts_with("sprite 'broken': cannot open '");
    EXPECT_EQ(reports, 1u);
    renderer->draw(*w.world);
    reports = 0;
    for (const auto& l : w.console.lines()) reports += l.text.starts_with("sprite 'broken': cannot open '");
    EXPECT_EQ(reports, 1u) << "reported once, not every frame";
}

// Pictures are rasterised at the size the window shows them; a new window scale rasterises them
// again once it has held for a while, not on every frame of a resize, and the picture stays right
// throughout.
TEST_F(SceneRendererTest, PicturesFollowTheWindowScaleOnceAResizeHolds) {
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Square", "components": [{"type": "Image", "sprite": "square"}]}
    ]})"),
              "");
    w.frames(1);
    draw(960, 540);
    EXPECT_FLOAT_EQ(renderer->textures().scale(), 0.5f) << "the first draw rasterises at the window's scale";
    const auto& square = *w.world->system<engine::Assets>().sprite("square");
    frontend::TextureRegion region = renderer->textures().region(&square);
    int pageWidth = 0;
    ASSERT_EQ(SDL_QueryTexture(region.texture, nullptr, nullptr, &pageWidth, nullptr), 0);
    EXPECT_NEAR((region.uvMax.x - region.uvMin.x) * static_cast<float>(pageWidth), 50.0f, 0.01f);
    EXPECT_RGB(at(0, 0), 255, 0, 255);

    // The reference screen halves: the window now shows the sprites at their own size.
    w.world->system<engine::Screen>().setSize(960, 540);
    int frames = 0;
    while (renderer->textures().scale() != 1.0f && frames < 100) {
        renderer->draw(*w.world);
        ++frames;
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 960 * 4), 0);
        SCOPED_TRACE(frames);
        EXPECT_RGB(window(480, 270), 255, 0, 255);
    }
    EXPECT_GT(frames, 5) << "not at once";
    EXPECT_LT(frames, 60) << "within a second";
    region = renderer->textures().region(&square);
    EXPECT_NEAR((region.uvMax.x - region.uvMin.x) * static_cast<float>(pageWidth), 100.0f, 0.01f);
    EXPECT_TRUE(w.console.lines().empty());
}

// SDL's software renderer draws two triangles that make an axis-aligned rectangle as one scaled
// copy, and crashed on a large one unless its first corner was the top left: a full-screen
// picture still rasterised for a larger window (as for the frames after a resize) drawn over the
// whole output, plain and mirrored either way.
TEST_F(SceneRendererTest, APictureStretchedOverTheWholeOutputDrawsPlainAndMirrored) {
    struct Case {
        const char* flips;
        bool leftIsRed;
    };
    for (const Case& c : {Case{"", true}, Case{R"(, "flipX": true)", false}, Case{R"(, "flipY": true)", true},
                          Case{R"(, "flipX": true, "flipY": true)", false}}) {
        SCOPED_TRACE(c.flips);
        testing_support::TestWorld world;
        const engine::SpriteRef backdrop =
            world.world->system<engine::Assets>().addSprite({"halves", "halves.svg", {1920, 1080}, 100});
        ASSERT_EQ(world.loadText(std::string(R"({"objects": [)") + kCamera + R"(,
            {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "halves")" +
                                 c.flips + R"(}]}]})"),
                  "");
        world.frames(1);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* soft = SDL_CreateSoftwareRenderer(out);
        ASSERT_NE(soft, nullptr) << SDL_GetError();
        {
            frontend::SceneRenderer drawer(soft, dir.path(), world.console);
            ASSERT_TRUE(drawer.textures().region(backdrop.get()).picture) << "rasterised at 1920 x 1080";
            drawer.draw(*world.world);
            std::vector<uint8_t> rgba(1280 * 720 * 4);
            ASSERT_EQ(SDL_RenderReadPixels(soft, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 1280 * 4), 0);
            const auto red = [&](int x, int y) {
                return rgba[(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4];
            };
            for (int y : {2, 360, 717}) {
                EXPECT_EQ(red(2, y) > 200, c.leftIsRed) << "left edge, row " << y;
                EXPECT_EQ(red(1277, y) > 200, !c.leftIsRed) << "right edge, row " << y;
            }
        }
        SDL_DestroyRenderer(soft);
        SDL_FreeSurface(out);
    }
}

// A scene load gives back the pictures of the scene before it: memory holds what is shown, not
// every scene visited.
TEST_F(SceneRendererTest, ASceneLoadGivesBackThePreviousScenesPictures) {
    const auto scene = [](const char* sprite) {
        return std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Picture", "components": [{"type": "Image",
            "sprite": ")" +
               sprite + R"("}]}]})";
    };
    std::ofstream(dir.path() / "First.json") << scene("square");
    std::ofstream(dir.path() / "Second.json") << scene("halves");
    w.world->scenes().setBuildOrder(dir.path(), {"First", "Second"});
    ASSERT_FALSE(w.world->scenes().loadNow("First").has_value());
    w.frames(1);
    draw(1280, 720);
    EXPECT_EQ(renderer->textures().loadedCount(), 1u);
    EXPECT_RGB(at(0, 0), 255, 0, 255);

    ASSERT_TRUE(w.world->scenes().loadScene("Second"));
    w.frames(1);
    renderer->draw(*w.world);
    EXPECT_EQ(renderer->textures().loadedCount(), 1u) << "the first scene's square is given back";
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1280 * 4), 0);
    EXPECT_RGB(at(-0.5f, 0), 255, 0, 0);
    EXPECT_RGB(at(0.5f, 0), 0, 0, 255);
    EXPECT_TRUE(w.console.lines().empty());
}

}  // namespace
