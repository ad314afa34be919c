// The art and sound the manifest names: every file exists, every SVG declares the size the
// manifest gives its sprite, its gradients are placed as the rasteriser reads them, and every
// picture loads in the window's renderer.
#include <fstream>
#include <regex>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/manifest.h"
#include "engine/base/console.h"
#include "frontend/sdl/texture_cache.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::stringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
}

const std::filesystem::path kAssets = SNIPWELL_ASSETS_DIR;

TEST(AssetFiles, EverySpriteFileExistsWithTheManifestsSizeAndLoads) {
    const engine::Manifest m = engine::parseManifest(readAll(kAssets / "manifest.json"), "manifest.json");
    ASSERT_TRUE(m.fatal.empty()) << m.fatal;
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    engine::Console console;
    console.setEcho(false);
    {
        frontend::TextureCache cache(renderer, kAssets, console);
        const std::regex size(R"re(<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)")re");
        size_t withFiles = 0;
        for (const engine::Sprite& s : m.sprites) {
            if (s.file.empty()) continue;
            ++withFiles;
            SCOPED_TRACE(s.name + " (" + s.file + ")");
            ASSERT_TRUE(std::filesystem::exists(kAssets / s.file));
            if (s.file.ends_with(".svg")) {
                std::smatch match;
                const std::string text = readAll(kAssets / s.file);
                ASSERT_TRUE(std::regex_search(text, match, size));
                EXPECT_EQ(std::stof(match[1]), s.pixelSize.x);
                EXPECT_EQ(std::stof(match[2]), s.pixelSize.y);
            }
            EXPECT_TRUE(cache.region(&s).picture);
        }
        EXPECT_GT(withFiles, 40u);
        EXPECT_TRUE(console.lines().empty()) << console.lines().front().text;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// SDL_image's rasteriser takes a bare number in a gradient over its shape's box as pixels, not as
// the fraction of the box that SVG means: a wall's fade then happens within its first pixel.
TEST(AssetFiles, GradientsOverTheirShapeGiveTheirPlacesInPercent) {
    const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
    const std::regex bareFraction(R"(\b(x1|y1|x2|y2|cx|cy|fx|fy|r)="[0-9.]+")");
    size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string svg = readAll(entry.path());
        for (std::sregex_iterator it(svg.begin(), svg.end(), gradient), end; it != end; ++it, ++seen) {
            const std::string tag = it->str();
            if (tag.find("userSpaceOnUse") != std::string::npos) continue;
            EXPECT_FALSE(std::regex_search(tag, bareFraction)) << entry.path().filename() << ": " << tag;
        }
    }
    EXPECT_GT(seen, 0u) << "the salon's wall is a gradient";
}

TEST(AssetFiles, EveryClipFileExistsAndTheSoundsStaySmall) {
    const engine::Manifest m = engine::parseManifest(readAll(kAssets / "manifest.json"), "manifest.json");
    uintmax_t bytes = 0;
    for (const engine::AudioClip& c : m.clips) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        ASSERT_TRUE(std::filesystem::exists(kAssets / c.file));
        bytes += std::filesystem::file_size(kAssets / c.file);
    }
    EXPECT_LT(bytes, 1024u * 1024u);
}

}  // namespace
