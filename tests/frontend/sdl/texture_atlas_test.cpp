// Pictures in atlas pages: small ones share a page without bleeding into their neighbours, pages
// overflow into new ones, large pictures keep a texture of their own that is given back after a
// while undrawn (an opaque one in a smaller format where the renderer has one), and a scene of
// interleaved small pictures draws in one batch. The real shave level mid-shave stays within a
// handful of batches.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "core/register_core_types.h"
#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "frontend/sdl/opaque_texture.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/texture_cache.h"
#include "gameplay/autoplay/autoplayer.h"
#include "gameplay/register_gameplay_types.h"
#include "screens/register_screen_types.h"
#include "support/test_world.h"

namespace {

void writeSquare(const std::filesystem::path& file, int w, int h, const char* fill) {
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
}

struct Soft {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Soft(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Soft() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t pixel(int x, int y) const {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
        uint32_t v = 0;
        std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
        return v;
    }
};

class TextureAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        console.setEcho(false);
        writeSquare(dir.path() / "red.svg", 10, 10, "#FF0000");
        writeSquare(dir.path() / "blue.svg", 10, 10, "#0000FF");
        writeSquare(dir.path() / "wide.svg", 30, 30, "#00FF00");
        writeSquare(dir.path() / "big.svg", 40, 20, "#FFFF00");
    }
    engine::Sprite sprite(const char* name, int w, int h) const {
        return {name, std::string(name) + ".svg", {static_cast<float>(w), static_cast<float>(h)}, 100};
    }
    /// The pixel of `region`'s page at texel (x, y) of the picture, -1 and its size being its
    /// border, copied 1:1 into `out` (the renderer the page belongs to, as large as the page).
    static uint32_t texel(Soft& out, const frontend::TextureRegion& region, int x, int y) {
        int pageWidth = 0, pageHeight = 0;
        SDL_QueryTexture(region.texture, nullptr, nullptr, &pageWidth, &pageHeight);
        SDL_RenderClear(out.renderer);
        SDL_SetTextureBlendMode(region.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect page{0, 0, pageWidth, pageHeight};
        SDL_RenderCopy(out.renderer, region.texture, nullptr, &page);
        SDL_RenderFlush(out.renderer);
        SDL_SetTextureBlendMode(region.texture, SDL_BLENDMODE_BLEND);
        const int x0 = static_cast<int>(region.uvMin.x * static_cast<float>(pageWidth) + 0.5f);
        const int y0 = static_cast<int>(region.uvMin.y * static_cast<float>(pageHeight) + 0.5f);
        return out.pixel(x0 + x, y0 + y);
    }

    testing_support::TempDir dir;
    engine::Console console;
};

TEST_F(TextureAtlas, SmallPicturesShareAPageAndEachIsBorderedByItsOwnEdge) {
    Soft target(64, 64);
    frontend::TextureCache cache(target.renderer, dir.path(), console, {64, 32, 600});
    const engine::Sprite red = sprite("red", 10, 10), blue = sprite("blue", 10, 10), big = sprite("big", 40, 20);
    const frontend::TextureRegion r = cache.region(&red), b = cache.region(&blue), g = cache.region(&big);
    ASSERT_TRUE(r.picture && b.picture && g.picture);
    EXPECT_EQ(r.texture, b.texture);
    EXPECT_EQ(r.texture, cache.white().texture) << "plain rectangles batch with the pictures";
    EXPECT_NE(g.texture, r.texture) << "wider than the atlas takes: a texture of its own";
    EXPECT_EQ(g.uvMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(g.uvMax, (engine::Vec2{1, 1}));
    EXPECT_NEAR(r.uvMax.x - r.uvMin.x, 10.0f / 64.0f, 1e-6f);

    const uint32_t redPixel = texel(target, r, 0, 0), bluePixel = texel(target, b, 0, 0);
    EXPECT_NE(redPixel, bluePixel);
    // Corners and edges one texel outside each picture repeat its edge, never the neighbour.
    for (const auto& [x, y] : {std::pair{-1, -1}, {10, -1}, {-1, 10}, {10, 10}, {5, -1}, {-1, 5}, {10, 5}, {5, 10}}) {
        EXPECT_EQ(texel(target, r, x, y), redPixel) << "red at " << x << ", " << y;
        EXPECT_EQ(texel(target, b, x, y), bluePixel) << "blue at " << x << ", " << y;
    }
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(TextureAtlas, AFullPageStartsAnotherAndTheSameFileAndSizeIsLoadedOnce) {
    Soft target(8, 8);
    frontend::TextureCache cache(target.renderer, dir.path(), console, {64, 32, 600});
    const engine::Sprite a = sprite("wide", 30, 30), again = sprite("wide", 30, 30), smaller = sprite("wide", 20, 20);
    const frontend::TextureRegion first = cache.region(&a);
    EXPECT_EQ(cache.region(&again).uvMin, first.uvMin) << "one picture for both sprites";
    EXPECT_EQ(cache.loadedCount(), 1u);
    // 32 x 32 with their borders: the first beside the white pixel, two more on a shelf below; the
    // page is then full and a fourth picture starts a new one.
    const engine::Sprite b = sprite("red", 30, 30), c = sprite("blue", 30, 30);
    EXPECT_EQ(cache.region(&b).texture, first.texture);
    EXPECT_EQ(cache.region(&c).texture, first.texture);
    EXPECT_EQ(cache.atlasPages(), 1u);
    const frontend::TextureRegion fourth = cache.region(&smaller);
    EXPECT_TRUE(fourth.picture) << "a file at another size is another picture";
    EXPECT_NE(fourth.texture, first.texture);
    EXPECT_EQ(cache.atlasPages(), 2u);
    EXPECT_EQ(cache.loadedCount(), 4u);
}

// A frame's new pictures load as one batch into a page no larger than they need (with the white
// stand-in), each whole and bordered by its own edge; later pictures fill the page's gaps before
// another page is made, and a page is narrower than a full one where that takes less room, but
// never under a quarter page each way.
TEST_F(TextureAtlas, ABatchPacksIntoAPageAsHighAsItNeedsAndLaterPicturesFillItsGaps) {
    Soft target(256, 256);
    frontend::TextureCache cache(target.renderer, dir.path(), console, {256, 128, 600});
    const engine::Sprite wide = sprite("wide", 30, 30), red = sprite("red", 10, 10), blue = sprite("blue", 10, 10),
                         big = sprite("big", 40, 20), small = sprite("red", 8, 8);
    cache.preload({&red, &wide, nullptr, &blue, &red, &big, &wide});
    EXPECT_EQ(cache.loadedCount(), 4u) << "repeats load once";
    EXPECT_EQ(cache.atlasPages(), 1u);
    const frontend::TextureRegion r = cache.region(&red), b = cache.region(&blue), g = cache.region(&wide),
                                  y = cache.region(&big);
    int pageWidth = 0, pageHeight = 0;
    ASSERT_EQ(SDL_QueryTexture(r.texture, nullptr, nullptr, &pageWidth, &pageHeight), 0);
    EXPECT_EQ(pageWidth, 64);
    EXPECT_EQ(pageHeight, 64) << "a quarter page each way holds them all";
    EXPECT_EQ(cache.white().texture, r.texture) << "the white stand-in came with the batch";
    for (const auto* region : {&b, &g, &y}) EXPECT_EQ(region->texture, r.texture);
    struct Expect {
        const frontend::TextureRegion& region;
        int size;
        uint32_t colour;
    };
    const uint32_t redPixel = texel(target, r, 0, 0), bluePixel = texel(target, b, 0, 0);
    const uint32_t greenPixel = texel(target, g, 0, 0), yellowPixel = texel(target, y, 0, 0);
    EXPECT_EQ(std::set<uint32_t>({redPixel, bluePixel, greenPixel, yellowPixel}).size(), 4u);
    for (const Expect& e : {Expect{r, 10, redPixel}, Expect{b, 10, bluePixel}, Expect{g, 30, greenPixel}}) {
        EXPECT_NEAR((e.region.uvMax.x - e.region.uvMin.x) * static_cast<float>(pageWidth), e.size, 1e-3f);
        for (const auto& [px, py] : {std::pair{-1, -1}, {e.size, e.size}, {e.size / 2, -1}, {-1, e.size / 2}})
            EXPECT_EQ(texel(target, e.region, px, py), e.colour) << px << ", " << py;
    }

    cache.preload({&small});
    EXPECT_EQ(cache.region(&small).texture, r.texture) << "in a gap of the first batch's page";
    writeSquare(dir.path() / "flat.svg", 100, 10, "#FF00FF");
    const engine::Sprite huge = sprite("wide", 120, 120), flat = sprite("flat", 100, 10);
    cache.preload({&huge});
    ASSERT_EQ(cache.atlasPages(), 2u);
    ASSERT_EQ(SDL_QueryTexture(cache.region(&huge).texture, nullptr, nullptr, &pageWidth, &pageHeight), 0);
    EXPECT_EQ(pageWidth, 128) << "half a page wide holds it in the least room";
    EXPECT_EQ(pageHeight, 128) << "its height, rounded up to 64 rows";
    cache.preload({&flat});
    ASSERT_EQ(cache.atlasPages(), 3u);
    ASSERT_EQ(SDL_QueryTexture(cache.region(&flat).texture, nullptr, nullptr, &pageWidth, &pageHeight), 0);
    EXPECT_EQ(pageWidth, 128) << "wider than a quarter page";
    EXPECT_EQ(pageHeight, 64);
    EXPECT_TRUE(console.lines().empty());
}

// A page holds only the part of a picture that is not transparent, with one transparent pixel
// around it (so that its edges filter as the whole picture's would), and says which part it is.
TEST_F(TextureAtlas, APictureIsKeptWithoutItsTransparentMargin) {
    std::ofstream(dir.path() / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                          << R"(<rect x="20" y="4" width="10" height="6" fill="#FF0000"/></svg>)";
    std::ofstream(dir.path() / "corner.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                             << R"(<rect width="8" height="5" fill="#00FF00"/></svg>)";
    std::ofstream(dir.path() / "clear.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"/>)";
    Soft target(64, 64);
    frontend::TextureCache cache(target.renderer, dir.path(), console, {64, 48, 600});
    const engine::Sprite dot = sprite("dot", 40, 20), corner = sprite("corner", 40, 20),
                         clear = sprite("clear", 40, 20);
    cache.preload({&dot, &corner, &clear});
    struct Expect {
        const char* what;
        const engine::Sprite& sprite;
        int x, y, w, h;  // the part held, in the picture's pixels
    };
    for (const Expect& e :
         {Expect{"a dot inside", dot, 19, 3, 12, 8}, Expect{"at the top left corner", corner, 0, 0, 9, 6},
          Expect{"all transparent: kept whole", clear, 0, 0, 40, 20}}) {
        const frontend::TextureRegion r = cache.region(&e.sprite);
        ASSERT_TRUE(r.picture) << e.what;
        int pageWidth = 0, pageHeight = 0;
        SDL_QueryTexture(r.texture, nullptr, nullptr, &pageWidth, &pageHeight);
        EXPECT_NEAR(r.partMin.x * 40, e.x, 1e-3f) << e.what;
        EXPECT_NEAR(r.partMin.y * 20, e.y, 1e-3f) << e.what;
        EXPECT_NEAR((r.partMax.x - r.partMin.x) * 40, e.w, 1e-3f) << e.what;
        EXPECT_NEAR((r.partMax.y - r.partMin.y) * 20, e.h, 1e-3f) << e.what;
        EXPECT_NEAR((r.uvMax.x - r.uvMin.x) * static_cast<float>(pageWidth), e.w, 1e-3f) << e.what;
        EXPECT_NEAR((r.uvMax.y - r.uvMin.y) * static_cast<float>(pageHeight), e.h, 1e-3f) << e.what;
        // The picture's own top-left corner of the part maps to the region's, its far one to the far one.
        EXPECT_NEAR(r.map(r.partMin).x, r.uvMin.x, 1e-6f) << e.what;
        EXPECT_NEAR(r.map(r.partMax).y, r.uvMax.y, 1e-6f) << e.what;
    }
    const frontend::TextureRegion d = cache.region(&dot);
    EXPECT_EQ(texel(target, d, 0, 0) >> 24, 0u) << "the transparent pixel around the dot";
    EXPECT_EQ(texel(target, d, 1, 1), texel(target, d, 10, 6)) << "the dot itself, from corner to corner";
    EXPECT_NE(texel(target, d, 1, 1) >> 24, 0u);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(TextureAtlas, ALargePictureUndrawnForAWhileIsGivenBackAndComesBackWhenDrawn) {
    Soft target(8, 8);
    frontend::TextureCache cache(target.renderer, dir.path(), console, {64, 32, 3});
    const engine::Sprite big = sprite("big", 40, 20), red = sprite("red", 10, 10);
    ASSERT_TRUE(cache.region(&big).picture);
    cache.region(&red);
    for (int i = 0; i < 3; ++i) cache.endFrame();
    EXPECT_EQ(cache.ownTextures(), 1u) << "kept while recently drawn";
    cache.endFrame();
    EXPECT_EQ(cache.ownTextures(), 0u);
    EXPECT_TRUE(cache.region(&red).picture) << "atlas pictures stay";
    const frontend::TextureRegion back = cache.region(&big);
    EXPECT_TRUE(back.picture);
    EXPECT_EQ(cache.ownTextures(), 1u);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(TextureAtlas, InterleavedSmallPicturesAndRectanglesDrawInOneBatch) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        testing_support::TestWorld w;
        auto& assets = w.world->system<engine::Assets>();
        assets.addSprite({"red", "red.svg", {10, 10}, 100});
        assets.addSprite({"blue", "blue.svg", {10, 10}, 100});
        std::string scene = R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera"}]}, {"name": "Canvas", "children": [)";
        for (int i = 0; i < 60; ++i)
            scene += std::string(i ? "," : "") + R"({"name": "I)" + std::to_string(i) + R"(", "position": [)" +
                     std::to_string(-6 + (i % 12)) + ", " + std::to_string(-2 + i / 12) +
                     R"(, 0], "components": [{"type": "Image")" +
                     (i % 3 == 2 ? std::string(R"(, "color": [0, 1, 0, 1])")
                                 : std::string(R"(, "sprite": ")") + (i % 3 ? "blue" : "red") + "\"") +
                     "}]}";
        scene += "]}]}";
        ASSERT_EQ(w.loadText(scene), "");
        w.frames(1);
        Soft out(640, 360);
        frontend::SceneRenderer renderer(out.renderer, dir.path(), w.console);
        renderer.draw(*w.world);
        EXPECT_EQ(renderer.stats().items, 60u);
        EXPECT_EQ(renderer.stats().batches, 1u);
    }
    TTF_Quit();
}

// What a child process that drew with OpenGL reports.
enum class GlOutcome : int { Drew, NoOpenGl, Failed };

// Runs `draw` in a child process that ends without tearing down (the GL driver keeps allocations
// past its end, which a leak checker would report) and hands back what it returned.
template <class Result, class Draw>
Result inChildProcess(Draw draw) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(pipeEnds[0]);
        const Result r = draw();
        const bool written = write(pipeEnds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(written ? 0 : 3);
    }
    close(pipeEnds[1]);
    Result r{};
    const bool read = ::read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(pipeEnds[0]);
    int status = 0;
    const bool ended = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended || !read) r = Result{};
    return r;
}

// A window drawn by OpenGL in SDL's offscreen video driver (no display needed), as the game's
// window draws; null when there is none.
SDL_Renderer* offscreenGlRenderer(int w, int h) {
    if (SDL_VideoInit("offscreen") != 0) return nullptr;
    SDL_Window* window = SDL_CreateWindow("gl", 0, 0, w, h, SDL_WINDOW_OPENGL);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    return sdl;
}

// What drawing the real level showed.
struct Drawn {
    GlOutcome outcome = GlOutcome::Failed;
    size_t mostBatches = 0;
    size_t mostItems = 0;
};

// The shave level as the game loads it, the built-in player from one to two and a half seconds
// into the machine's work: cut hairs, stubble and falling bits mixed among the beard.
Drawn drawRealShaveLevel(const std::filesystem::path& dataDir) {
    Drawn d;
    SDL_Renderer* sdl = offscreenGlRenderer(1280, 720);
    if (!sdl) {
        d.outcome = GlOutcome::NoOpenGl;
        return d;
    }
    if (TTF_Init() != 0) return d;
    engine::TypeRegistry registry;
    engine::registerEngineTypes(registry);
    snipwell::registerCoreTypes(registry);
    gameplay::registerGameplayTypes(registry);
    snipwell::registerScreenTypes(registry);
    engine::RunOptions options;
    options.assetsDir = SNIPWELL_ASSETS_DIR;
    options.dataDir = dataDir;
    options.scene = "GamePlay";
    options.seed = 1;
    engine::Application app(registry, options);
    app.console().setEcho(false);
    app.prefs().setInt("levelNumber", 5);
    if (app.start()) return d;
    app.world().system<gameplay::Autoplayer>().start();
    frontend::SceneRenderer renderer(sdl, SNIPWELL_ASSETS_DIR, app.console());
    for (int frame = 0; frame < 150; ++frame) {
        app.step();
        if (frame < 60 || frame % 10) continue;
        renderer.draw(app.world());
        SDL_RenderPresent(sdl);
        d.mostBatches = std::max(d.mostBatches, renderer.stats().batches);
        d.mostItems = std::max(d.mostItems, renderer.stats().items);
    }
    d.outcome = GlOutcome::Drew;
    return d;
}

TEST(RealShaveLevel, DrawsMidShaveInAHandfulOfBatches) {
    const testing_support::TempDir data;
    const Drawn d = inChildProcess<Drawn>([&] { return drawRealShaveLevel(data.path()); });
    if (d.outcome == GlOutcome::NoOpenGl) GTEST_SKIP() << "no OpenGL renderer in SDL's offscreen video driver";
    ASSERT_EQ(d.outcome, GlOutcome::Drew) << "the drawing process did not finish or the level did not start";
    EXPECT_GT(d.mostItems, 300u) << "the beard is on screen";
    EXPECT_LE(d.mostBatches, 20u);
}

// How large opaque and translucent pictures were kept and drawn under OpenGL.
struct KeptLarge {
    GlOutcome outcome = GlOutcome::Failed;
    Uint32 opaqueFormat = 0, translucentFormat = 0;
    size_t opaqueBytes = 0;
    int worstDifference = 256;  // of the opaque picture drawn, against its file's pixels
    int fadedRed = -1;          // the opaque picture's red drawn at half alpha over black
};

KeptLarge keepLargePictures(const std::filesystem::path& dir) {
    KeptLarge k;
    constexpr int kW = 64, kH = 40;
    SDL_Renderer* sdl = offscreenGlRenderer(kW, kH);
    if (!sdl) {
        k.outcome = GlOutcome::NoOpenGl;
        return k;
    }
    engine::Console console;
    console.setEcho(false);
    frontend::TextureCache cache(sdl, dir, console, {64, 32, 600});
    const engine::Sprite backdrop{"backdrop", "backdrop.svg", {kW, kH}, 100};
    const engine::Sprite glass{"glass", "glass.svg", {kW, kH}, 100};
    const frontend::TextureRegion b = cache.region(&backdrop), g = cache.region(&glass);
    if (!b.picture || !g.picture || !console.lines().empty()) return k;
    SDL_QueryTexture(b.texture, &k.opaqueFormat, nullptr, nullptr, nullptr);
    SDL_QueryTexture(g.texture, &k.translucentFormat, nullptr, nullptr, nullptr);
    k.opaqueBytes = frontend::texturePixelBytes(b.texture);

    // Against the same file drawn from an RGBA texture.
    SDL_Surface* file = IMG_Load((dir / "backdrop.svg").c_str());
    SDL_Texture* plain = file ? SDL_CreateTextureFromSurface(sdl, file) : nullptr;
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    const auto drawInto = [&](SDL_Texture* t, SDL_Surface* out) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, t, nullptr, nullptr);
        return SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) == 0;
    };
    if (!plain || !want || !drawn || !drawInto(plain, want) || !drawInto(b.texture, drawn)) return k;
    k.worstDifference = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * 4; ++x) {
            if (x % 4 == 3) continue;
            const int wanted = static_cast<const uint8_t*>(want->pixels)[y * want->pitch + x];
            const int got = static_cast<const uint8_t*>(drawn->pixels)[y * drawn->pitch + x];
            k.worstDifference = std::max(k.worstDifference, std::abs(wanted - got));
        }
    // Faded as a scene fades a picture: the vertices' alpha.
    SDL_RenderClear(sdl);
    const SDL_Color half{255, 255, 255, 128};
    const SDL_Vertex quad[4] = {
        {{0, 0}, half, {0, 0}}, {{kW, 0}, half, {1, 0}}, {{kW, kH}, half, {1, 1}}, {{0, kH}, half, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, b.texture, quad, 4, indices, 6);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, drawn->pixels, drawn->pitch)) return k;
    k.fadedRed = static_cast<const uint8_t*>(drawn->pixels)[0];
    k.outcome = GlOutcome::Drew;
    return k;
}

// A large opaque picture (a background) is kept as brightness at full and colour at half
// resolution where the renderer draws that, a translucent one as it is; the backdrop still
// draws as its file shows it (smooth colours survive the format), and fades like any other.
TEST_F(TextureAtlas, ALargeOpaquePictureTakesLessThanHalfTheMemoryAndDrawsTheSame) {
    std::ofstream(dir.path() / "backdrop.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40"><defs><linearGradient id="w" )"
        << R"(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="40"><stop offset="0" stop-color="#FFE5EC"/><stop offset="1" )"
        << R"svg(stop-color="#D4A24C"/></linearGradient></defs><rect width="64" height="40" fill="url(#w)"/></svg>)svg";
    std::ofstream(dir.path() / "glass.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40">)"
                                            << R"(<rect width="64" height="40" fill="#3080FF" opacity="0.5"/></svg>)";
    const KeptLarge k = inChildProcess<KeptLarge>([&] { return keepLargePictures(dir.path()); });
    if (k.outcome == GlOutcome::NoOpenGl) GTEST_SKIP() << "no OpenGL renderer in SDL's offscreen video driver";
    ASSERT_EQ(k.outcome, GlOutcome::Drew);
    EXPECT_EQ(k.opaqueFormat, Uint32{SDL_PIXELFORMAT_NV12});
    EXPECT_EQ(k.opaqueBytes, size_t{64 * 40 + 2 * 32 * 20});
    EXPECT_NE(k.translucentFormat, Uint32{SDL_PIXELFORMAT_NV12}) << "NV12 has no alpha";
    EXPECT_LE(k.worstDifference, 4);
    EXPECT_NEAR(k.fadedRed, 128, 3) << "the backdrop's top row is #FFE5EC";
}

// Software renderers convert such a format into a full-size copy: pictures stay as they are there.
TEST_F(TextureAtlas, OnlyARendererThatDrawsTheSmallerFormatGetsIt) {
    writeSquare(dir.path() / "opaque.svg", 40, 40, "#336699");
    Soft target(8, 8);
    frontend::TextureCache cache(target.renderer, dir.path(), console, {64, 32, 600});
    const engine::Sprite opaque = sprite("opaque", 40, 40);
    const frontend::TextureRegion r = cache.region(&opaque);
    ASSERT_TRUE(r.picture);
    Uint32 format = 0;
    SDL_QueryTexture(r.texture, &format, nullptr, nullptr, nullptr);
    EXPECT_NE(format, Uint32{SDL_PIXELFORMAT_NV12});
    EXPECT_EQ(frontend::texturePixelBytes(r.texture), size_t{40 * 40 * 4});
}

// Which surfaces count as fully opaque.
TEST(OpaqueTexture, OnlyPicturesWithEveryPixelOpaqueCount) {
    const auto rgba = [](uint8_t alphaOfOne) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        const SDL_Rect one{2, 1, 1, 1};
        SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 20, 30, alphaOfOne));
        return s;
    };
    SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGB888);
    SDL_SetColorKey(keyed, SDL_TRUE, 0);
    const struct {
        const char* what;
        SDL_Surface* surface;
        bool opaque;
    } cases[] = {
        {"every alpha 255", rgba(255), true},
        {"one pixel 254", rgba(254), false},
        {"one pixel clear", rgba(0), false},
        {"no alpha channel", SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGB888), true},
        {"a colour key", keyed, false},
        {"a palette", SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 8, SDL_PIXELFORMAT_INDEX8), false},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.surface, nullptr) << c.what;
        EXPECT_EQ(frontend::fullyOpaque(c.surface), c.opaque) << c.what;
        SDL_FreeSurface(c.surface);
    }
}

}  // namespace
