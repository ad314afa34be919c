#include "frontend/sdl/texture_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/console.h"
#include "engine/assets/sprite.h"

namespace frontend {

namespace {
// Around each picture in a page: a repeat of its edge.
constexpr int kBorder = 1;

int pixels(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, engine::Console& console,
                           AtlasSettings settings)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), console_(console), settings_(settings) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int largest = std::min(info.max_texture_width > 0 ? info.max_texture_width : settings_.pageSize,
                                     info.max_texture_height > 0 ? info.max_texture_height : settings_.pageSize);
        settings_.pageSize = std::min(settings_.pageSize, largest);
    }
    settings_.maxSide = std::min(settings_.maxSide, settings_.pageSize - 2 * kBorder);
}

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::makeWhite() {
    whiteTried_ = true;
    white_ = {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    TextureRegion r;
    if (place(s, r)) {
        // The middle of the white pixel: every sample around it is white too.
        const engine::Vec2 centre = (r.uvMin + r.uvMax) * 0.5f;
        white_.texture = r.texture;
        white_.uvMin = white_.uvMax = centre;
    } else if ((white_.texture = SDL_CreateTextureFromSurface(renderer_, s))) {
        SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
        whiteOwn_ = true;
    }
    SDL_FreeSurface(s);
}

void TextureCache::clear() {
    for (auto& e : entries_)
        if (e->region.texture && !e->inAtlas) SDL_DestroyTexture(e->region.texture);
    entries_.clear();
    byKey_.clear();
    bySprite_.clear();
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
    if (whiteOwn_) SDL_DestroyTexture(white_.texture);
    whiteOwn_ = whiteTried_ = false;
    white_ = {};
}

void TextureCache::setScale(float scale) {
    scale = std::isfinite(scale) ? std::clamp(scale, 1e-3f, 1.0f) : 1.0f;
    if (scale == scale_) return;
    clear();
    scale_ = scale;
}

size_t TextureCache::ownTextures() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->region.texture && !e->inAtlas;
    return n;
}

TextureRegion TextureCache::region(const engine::Sprite* sprite) {
    if (!whiteTried_) makeWhite();
    if (!sprite || sprite->file.empty()) return white_;
    Entry& e = entry(*sprite);
    e.lastUsed = frame_;
    if (!e.failed && !e.region.texture) load(*sprite, e);
    return e.region.texture ? e.region : white_;
}

TextureCache::Entry& TextureCache::entry(const engine::Sprite& sprite) {
    const int w = pixels(sprite.pixelSize.x), h = pixels(sprite.pixelSize.y);
    auto known = bySprite_.find(&sprite);
    if (known != bySprite_.end() && known->second->width == w && known->second->height == h &&
        known->second->file == sprite.file)
        return *known->second;
    std::string key = sprite.file;
    key += '@';
    key += std::to_string(w) + "x" + std::to_string(h);
    auto it = byKey_.find(key);
    if (it == byKey_.end()) {
        auto e = std::make_unique<Entry>();
        e->file = sprite.file;
        e->width = w;
        e->height = h;
        it = byKey_.emplace(std::move(key), e.get()).first;
        entries_.push_back(std::move(e));
    }
    // Sprites of reloaded libraries leave stale addresses behind; forget them now and then.
    if (bySprite_.size() > 8 * entries_.size() + 1024) bySprite_.clear();
    bySprite_[&sprite] = it->second;
    return *it->second;
}

SDL_Surface* TextureCache::decode(const engine::Sprite& sprite, const std::filesystem::path& path, const char*& stage) {
    stage = "open";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    stage = "read";
    SDL_Surface* surface =
        isSvg(path) ? IMG_LoadSizedSVG_RW(rw, pixels(sprite.pixelSize.x * scale_), pixels(sprite.pixelSize.y * scale_))
                    : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return surface;
}

void TextureCache::load(const engine::Sprite& sprite, Entry& e) {
    const std::filesystem::path path = assetsDir_ / sprite.file;
    const char* stage = "open";
    SDL_Surface* surface = decode(sprite, path, stage);
    decodedThisFrame_ = true;
    bool placed = false;
    if (surface && surface->w <= settings_.maxSide && surface->h <= settings_.maxSide) {
        SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            placed = place(rgba, e.region);
            if (rgba != surface) SDL_FreeSurface(rgba);
        }
    }
    e.inAtlas = placed;
    if (surface && !placed) {
        stage = "upload";
        e.region = {};
        e.region.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (e.region.texture) SDL_SetTextureBlendMode(e.region.texture, SDL_BLENDMODE_BLEND);
    }
    if (surface) SDL_FreeSurface(surface);
    if (!e.region.texture) {
        e.failed = true;
        console_.error("sprite '" + sprite.name + "': cannot " + stage + " '" + path.string() + "' (" + SDL_GetError() +
                       "); drawing a plain rectangle instead");
        return;
    }
    e.region.picture = true;
}

bool TextureCache::place(SDL_Surface* rgba, TextureRegion& region) {
    const int w = rgba->w + 2 * kBorder, h = rgba->h + 2 * kBorder;
    const int size = settings_.pageSize;
    if (w > size || h > size) return false;
    // Shelves, top to bottom: a picture goes at the end of the last shelf, which grows to fit it,
    // or starts a new shelf below.
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->shelfX + w > size) {
        page->shelfTop += page->shelfHeight;
        page->shelfHeight = page->shelfX = 0;
    }
    if (page && page->shelfTop + std::max(page->shelfHeight, h) > size) page = nullptr;
    if (!page) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        page = &pages_.emplace_back(Page{t});
    }
    const SDL_Rect at{page->shelfX, page->shelfTop, w, h};

    // The picture with its edge repeated once around it; only while it is uploaded.
    std::vector<uint32_t> bordered(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kBorder, 0, rgba->h - 1);
        uint32_t* row = bordered.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        std::memcpy(row + kBorder, src + static_cast<size_t>(sy) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
        for (int b = 0; b < kBorder; ++b) {
            row[b] = row[kBorder];
            row[w - 1 - b] = row[w - 1 - kBorder];
        }
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    const bool uploaded = SDL_UpdateTexture(page->texture, &at, bordered.data(), w * 4) == 0;
    if (!uploaded) return false;

    page->shelfX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    const float s = static_cast<float>(size);
    region.texture = page->texture;
    region.uvMin = {static_cast<float>(at.x + kBorder) / s, static_cast<float>(at.y + kBorder) / s};
    region.uvMax = {static_cast<float>(at.x + kBorder + rgba->w) / s, static_cast<float>(at.y + kBorder + rgba->h) / s};
    return true;
}

void TextureCache::endFrame() {
    ++frame_;
#if defined(__GLIBC__)
    // Decoding leaves megabytes of freed pixel buffers in the heap, which glibc keeps mapped once
    // its threshold has risen past their size; the textures hold the pixels now.
    if (decodedThisFrame_) malloc_trim(0);
#endif
    decodedThisFrame_ = false;
    for (auto& e : entries_) {
        if (!e->region.texture || e->inAtlas || frame_ - e->lastUsed <= settings_.keepFrames) continue;
        SDL_DestroyTexture(e->region.texture);
        e->region = {};
    }
}

}  // namespace frontend
