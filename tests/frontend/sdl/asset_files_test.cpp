// The art and sound the manifest names: every file exists, every SVG declares the size the
// manifest gives its sprite, and every picture loads in the window's renderer.
#include <fstream>
#include <regex>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/console.h"
#include "engine/assets/manifest.h"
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
