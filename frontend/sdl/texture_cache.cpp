#include "frontend/sdl/texture_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/console.h"
#include "engine/assets/sprite.h"

namespace frontend {

namespace {
int pixels(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, engine::Console& console)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), console_(console) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

TextureCache::~TextureCache() {
    clear();
    if (white_) SDL_DestroyTexture(white_);
}

void TextureCache::clear() {
    for (auto& [key, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    textures_.clear();
}

SDL_Texture* TextureCache::texture(const engine::Sprite* sprite) {
    if (!sprite || sprite->file.empty()) return white_;
    std::string key = sprite->file;
    key += '@';
    key += std::to_string(pixels(sprite->pixelSize.x)) + "x" + std::to_string(pixels(sprite->pixelSize.y));
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.emplace(std::move(key), load(*sprite)).first;
    return it->second ? it->second : white_;
}

SDL_Texture* TextureCache::load(const engine::Sprite& sprite) {
    const std::filesystem::path path = assetsDir_ / sprite.file;
    auto fail = [&](const char* what) -> SDL_Texture* {
        console_.error("sprite '" + sprite.name + "': cannot " + what + " '" + path.string() + "' (" + SDL_GetError() +
                       "); drawing a plain rectangle instead");
        return nullptr;
    };
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return fail("open");
    SDL_Surface* surface = isSvg(path) ? IMG_LoadSizedSVG_RW(rw, pixels(sprite.pixelSize.x), pixels(sprite.pixelSize.y))
                                       : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) return fail("read");
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!tex) return fail("upload");
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace frontend
