#pragma once
// The pictures of the manifest's sprites as textures of one renderer, loaded on first use by
// SDL2_image from the files the manifest names (SVG files are rasterised at the sprite's pixel
// size). A sprite without a file, or whose file cannot be read, is drawn as a plain rectangle of
// its tint; a file that fails is reported once.

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Console;
struct Sprite;
}  // namespace engine

namespace frontend {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, engine::Console& console);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite's texture; the plain white one for none, no file or a file that failed.
    SDL_Texture* texture(const engine::Sprite* sprite);
    /// A white texture, for plain rectangles.
    SDL_Texture* white() const { return white_; }
    /// Files loaded (or tried) so far.
    size_t loadedCount() const { return textures_.size(); }
    /// Drops every texture; they are loaded again when next drawn.
    void clear();

private:
    SDL_Texture* load(const engine::Sprite& sprite);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    engine::Console& console_;
    SDL_Texture* white_ = nullptr;
    /// By file and size; a failed load is kept as null so it is reported once.
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace frontend
