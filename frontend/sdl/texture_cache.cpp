#include "frontend/sdl/texture_cache.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/sprite.h"
#include "engine/base/console.h"
#include "frontend/sdl/opaque_texture.h"
#include "frontend/skyline_packer.h"

namespace frontend {

namespace {
// Around each picture in a page: a repeat of its edge.
constexpr int kBorder = 1;
// The white stand-in's pixel with its border.
constexpr std::pair<int, int> kWhiteSize{1 + 2 * kBorder, 1 + 2 * kBorder};

// At least 1, since a surface or texture cannot have an empty side: 0.3 gives 1.
int pixels(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

// The smallest rectangle of an RGBA32 picture holding every pixel that is not fully transparent,
// with one transparent pixel around it where the picture has one; the whole picture when all of
// it is transparent.
SDL_Rect visiblePart(SDL_Surface* rgba) {
    // The box starts inside out, so x1 is still -1 if no visible pixel is met.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than four bytes times the width.
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            if (row[static_cast<size_t>(x) * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    if (x1 < 0) return {0, 0, rgba->w, rgba->h};
    // The transparent ring lets a filtered edge fade out. Visible columns 10 to 19 of a picture 64
    // wide become 9 to 20, a width of 12.
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, rgba->w - 1);
    y1 = std::min(y1 + 1, rgba->h - 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // tolower() is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}
}  // namespace

// Puts the white pixel into a page, so that plain rectangles can share a batch with pictures
// there, or else into a texture of its own. The caller keeps the surface.
template <class Size>
void TextureCache::placeWhite(SDL_Surface* s, Size pageSize) {
    TextureRegion r;
    if (place(s, r, pageSize)) {
        // The middle of the white pixel: every sample around it is white too.
        const engine::Vec2 centre = (r.uvMin + r.uvMax) * 0.5f;
        white_.texture = r.texture;
        white_.uvMin = white_.uvMax = centre;
    } else if ((white_.texture = SDL_CreateTextureFromSurface(renderer_, s))) {
        SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
        // Tells clear() to destroy this texture; one inside a page goes with the page.
        whiteOwn_ = true;
    }
}

// Expects four bytes a pixel in RGBA32 order. On false the region is left untouched, and the
// caller falls back on a separate texture. newPageSize is called only when no existing page has
// room, so the size is not worked out needlessly.
template <class Size>
bool TextureCache::place(SDL_Surface* rgba, TextureRegion& region, Size newPageSize) {
    const int w = rgba->w + 2 * kBorder, h = rgba->h + 2 * kBorder;
    if (w > settings_.pageSize || h > settings_.pageSize) return false;
    // The first page with room, else a new one.
    Page* page = nullptr;
    std::optional<PackedAt> spot;
    for (Page& p : pages_)
        if ((spot = p.packer.place(w, h))) {
            page = &p;
            break;
        }
    if (!page) {
        const auto [wide, high] = newPageSize();
        // The lower bounds make sure a new page can hold this picture, so the placing below
        // succeeds and spot can be read. The check at the top keeps w and h within the upper
        // bound, as clamp requires.
        const int width = std::clamp(wide, w, settings_.pageSize), height = std::clamp(high, h, settings_.pageSize);
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        page = &pages_.emplace_back(Page{t, SkylinePacker(width, height)});
        spot = page->packer.place(w, h);
    }
    const SDL_Rect at{spot->x, spot->y, w, h};

    // The picture with its edge repeated once around it; only while it is uploaded.
    std::vector<uint32_t> bordered(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        // Rows outside the picture repeat its nearest one: for a height of 3 the source rows are
        // 0, 0, 1, 2, 2. Without the border, linear filtering at an edge would mix in the
        // neighbouring picture.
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
    // A failed upload leaves its space taken: the page is not worth undoing for it.
    if (SDL_UpdateTexture(page->texture, &at, bordered.data(), w * 4) != 0) return false;

    // The border is left out of the coordinates: a picture 100 wide placed at x 200 in a page of
    // 1024 runs from 201/1024 to 301/1024.
    const float sx = static_cast<float>(page->packer.width()), sy = static_cast<float>(page->packer.height());
    region.texture = page->texture;
    region.uvMin = {static_cast<float>(at.x + kBorder) / sx, static_cast<float>(at.y + kBorder) / sy};
    region.uvMax = {static_cast<float>(at.x + kBorder + rgba->w) / sx,
                    static_cast<float>(at.y + kBorder + rgba->h) / sy};
    return true;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, engine::Console& console,
                           AtlasSettings settings)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), console_(console), settings_(settings) {
    // A maximum of 0 means the renderer states no limit, so the wanted page size stands.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int largest = std::min(info.max_texture_width > 0 ? info.max_texture_width : settings_.pageSize,
                                     info.max_texture_height > 0 ? info.max_texture_height : settings_.pageSize);
        settings_.pageSize = std::min(settings_.pageSize, largest);
    }
    // Leaves room for the border: with pages of 2048 a side may be at most 2046. decodeFor()
    // relies on this to offer only pictures that fit a page.
    settings_.maxSide = std::min(settings_.maxSide, settings_.pageSize - 2 * kBorder);
}

TextureCache::~TextureCache() {
    clear();
}

// Picks the page of least area among full, half and least width for the given sizes, which include
// their borders. With full at 2048 the widths are 2048, 1024 and 512. If the pictures need more
// than a full page, the full page is returned and the rest go to later ones.
std::pair<int, int> TextureCache::newPageSize(std::span<const std::pair<int, int>> sizes) const {
    constexpr int kRows = 64;
    const int full = settings_.pageSize, least = std::min(full, std::max(kRows, full / 4));
    // Rounds up to a multiple of 64 within the limits: with full at 2048, 600 becomes 640, while
    // 100 becomes 128 and is then raised to 512.
    const auto rounded = [&](int v) { return std::clamp((v + kRows - 1) / kRows * kRows, least, full); };
    int widest = 0;
    for (const auto& size : sizes) widest = std::max(widest, size.first);
    std::pair best{full, rounded(SkylinePacker::heightFor(sizes, full))};
    for (const int width : {full / 2, least}) {
        if (width < widest || width < least) continue;
        const int need = SkylinePacker::heightFor(sizes, width);
        // A narrower page must hold everything within the full height and be strictly smaller.
        // Heights of 300 at width 1024 and 600 at width 512 compare as 1024 x 512 against 512 x
        // 640, so the narrower wins.
        if (need <= full && long{width} * rounded(need) < long{best.first} * best.second) best = {width, rounded(need)};
    }
    return best;
}

void TextureCache::makeWhite() {
    // Set before trying, so a failure is not repeated on each lookup; clear() resets it.
    whiteTried_ = true;
    white_ = {};
    SDL_Surface* s = whiteSurface();
    if (!s) return;
    placeWhite(s, [this] { return newPageSize(std::array{kWhiteSize}); });
    SDL_FreeSurface(s);
}

// Pictures in a page share its texture, so they are skipped here and the page is destroyed once.
// The two maps hold plain pointers into entries_ and must be emptied with it.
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
    // A scale that is not finite counts as 1, and 0 is raised to 0.001. An unchanged scale returns
    // early, so the loaded pictures are kept.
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

size_t TextureCache::textureBytes() const {
    const auto bytes = texturePixelBytes;
    size_t n = whiteOwn_ ? bytes(white_.texture) : 0;
    for (const Page& p : pages_) n += bytes(p.texture);
    for (const auto& e : entries_)
        if (!e->inAtlas) n += bytes(e->region.texture);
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

TextureCache::Entry* TextureCache::known(const engine::Sprite& sprite) const {
    auto it = bySprite_.find(&sprite);
    if (it == bySprite_.end()) return nullptr;
    Entry* e = it->second;
    // A new sprite can sit at the address of a freed one, so the address alone proves nothing;
    // file and size must match too.
    const bool same =
        e->width == pixels(sprite.pixelSize.x) && e->height == pixels(sprite.pixelSize.y) && e->file == sprite.file;
    return same ? e : nullptr;
}

TextureCache::Entry& TextureCache::entry(const engine::Sprite& sprite) {
    if (Entry* e = known(sprite)) return *e;
    const int w = pixels(sprite.pixelSize.x), h = pixels(sprite.pixelSize.y);
    // Sprites with the same file and size share one entry, for instance under "hero.svg@64x32".
    // The window scale is not in the key, because setScale() empties the cache.
    std::string key = sprite.file;
    key += '@';
    key += std::to_string(w) + "x" + std::to_string(h);
    auto it = byKey_.find(key);
    if (it == byKey_.end()) {
        auto e = std::make_unique<Entry>();
        e->file = sprite.file;
        e->width = w;
        e->height = h;
        // byKey_ borrows the pointer and entries_ owns it; the entry is on the heap, so growth of
        // the vector does not move it.
        it = byKey_.emplace(std::move(key), e.get()).first;
        entries_.push_back(std::move(e));
    }
    // Sprites of reloaded libraries leave stale addresses behind; forget them now and then.
    if (bySprite_.size() > 8 * entries_.size() + 1024) bySprite_.clear();
    bySprite_[&sprite] = it->second;
    return *it->second;
}

// The caller owns the surface. stage is left at the step that was reached, for the error message
// in finish(). An SVG is rasterised at the window's scale, so 200 x 100 at 0.5 is asked for as 100
// x 50; other formats come at their stored size.
SDL_Surface* TextureCache::decode(const engine::Sprite& sprite, const std::filesystem::path& path, const char*& stage) {
    stage = "open";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    stage = "read";
    SDL_Surface* surface =
        isSvg(path) ? IMG_LoadSizedSVG_RW(rw, pixels(sprite.pixelSize.x * scale_), pixels(sprite.pixelSize.y * scale_))
                    : IMG_Load_RW(rw, 0);
    // Neither loader closes the stream here: IMG_Load_RW is passed 0, and the sized SVG loader
    // leaves it to its caller.
    SDL_RWclose(rw);
    return surface;
}

// Leaves up to two surfaces for finish() to free: the whole picture, and rgba, what goes into a
// page. rgba may be the same surface, and is null when the picture is too large or could not be
// decoded or converted.
TextureCache::Decoded TextureCache::decodeFor(const engine::Sprite& sprite, Entry& e) {
    Decoded d{&e, &sprite};
    d.surface = decode(sprite, assetsDir_ / sprite.file, d.stage);
    trimHeap_ = true;
    if (d.surface && d.surface->w <= settings_.maxSide && d.surface->h <= settings_.maxSide)
        d.rgba = d.surface->format->format == SDL_PIXELFORMAT_RGBA32
                     ? d.surface
                     : SDL_ConvertSurfaceFormat(d.surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!d.rgba) return d;
    // A page keeps only the part of the picture with anything in it.
    const SDL_Rect part = visiblePart(d.rgba);
    if (part.w == d.rgba->w && part.h == d.rgba->h) return d;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!cut) return d;
    // Without this the blit would blend onto the empty surface instead of copying colour and alpha
    // as they are.
    SDL_SetSurfaceBlendMode(d.rgba, SDL_BLENDMODE_NONE);
    SDL_Rect from = part;
    if (SDL_BlitSurface(d.rgba, &from, cut, nullptr) != 0) {
        SDL_FreeSurface(cut);
        return d;
    }
    // The whole surface is kept: finish() needs its size to place the part, and its pixels if no
    // page takes it.
    if (d.rgba != d.surface) SDL_FreeSurface(d.rgba);
    d.rgba = cut;
    d.partX = part.x;
    d.partY = part.y;
    return d;
}

// Records the outcome of place() in the entry and frees the surfaces, whichever way it went.
void TextureCache::finish(Decoded& d, bool placed) {
    Entry& e = *d.entry;
    e.inAtlas = placed;
    if (placed && d.surface) {
        const float w = static_cast<float>(d.surface->w), h = static_cast<float>(d.surface->h);
        // The part as fractions of the whole picture, by which the drawing cuts its quad. A part
        // 80 wide starting at 50 in a picture of 200 runs from 0.25 to 0.65.
        e.region.partMin = {static_cast<float>(d.partX) / w, static_cast<float>(d.partY) / h};
        e.region.partMax = {static_cast<float>(d.partX + d.rgba->w) / w, static_cast<float>(d.partY + d.rgba->h) / h};
    }
    if (d.surface && !placed) {
        d.stage = "upload";
        e.region = {};
        // The compact opaque format is tried first; null means it does not apply or failed, and an
        // ordinary texture is made.
        e.region.texture = createOpaqueTexture(renderer_, d.surface);
        if (!e.region.texture) e.region.texture = SDL_CreateTextureFromSurface(renderer_, d.surface);
        if (e.region.texture) SDL_SetTextureBlendMode(e.region.texture, SDL_BLENDMODE_BLEND);
    }
    // Both pointers can name one surface, which must not be freed twice.
    if (d.rgba && d.rgba != d.surface) SDL_FreeSurface(d.rgba);
    if (d.surface) SDL_FreeSurface(d.surface);
    // Nulling marks the picture as done, which the last sweep in preload() relies on.
    d.rgba = d.surface = nullptr;
    if (!e.region.texture) {
        e.failed = true;
        console_.error("sprite '" + d.sprite->name + "': cannot " + d.stage + " '" +
                       (assetsDir_ / d.sprite->file).string() + "' (" + SDL_GetError() +
                       "); drawing a plain rectangle instead");
        return;
    }
    e.region.picture = true;
}

void TextureCache::load(const engine::Sprite& sprite, Entry& e) {
    Decoded d = decodeFor(sprite, e);
    // Without rgba the placing is skipped, and finish() makes a separate texture from the surface,
    // if there is one.
    finish(d, d.rgba && place(d.rgba, e.region, [&] {
                  return newPageSize(std::array{std::pair{d.rgba->w + 2 * kBorder, d.rgba->h + 2 * kBorder}});
              }));
}

bool TextureCache::needsLoad(const engine::Sprite* sprite) const {
    if (!sprite || sprite->file.empty()) return !whiteTried_;
    const Entry* e = known(*sprite);
    return !e || (!e->failed && !e->region.texture);
}

// Everything is decoded before anything is placed, since the packing order depends on all the
// sizes. The batch's surfaces are therefore in memory together.
void TextureCache::preload(const std::vector<const engine::Sprite*>& sprites) {
    batch_.clear();
    for (const engine::Sprite* sprite : sprites) {
        if (!sprite || sprite->file.empty() || !needsLoad(sprite)) continue;
        Entry& e = entry(*sprite);
        // Two sprites can share an entry; it is decoded once a batch.
        if (std::any_of(batch_.begin(), batch_.end(), [&](const Decoded& d) { return d.entry == &e; })) continue;
        batch_.push_back(decodeFor(*sprite, e));
    }
    SDL_Surface* white = nullptr;
    if (!whiteTried_) {
        whiteTried_ = true;
        white_ = {};
        white = whiteSurface();
    }
    // The batch's pictures and the white stand-in (null) in the order that packs them lowest.
    std::vector<Decoded*>& order = order_;
    std::vector<std::pair<int, int>>& sizes = sizes_;
    order.clear();
    sizes.clear();
    for (Decoded& d : batch_)
        if (d.rgba) {
            order.push_back(&d);
            sizes.emplace_back(d.rgba->w + 2 * kBorder, d.rgba->h + 2 * kBorder);
        }
    if (white) {
        order.push_back(nullptr);
        sizes.push_back(kWhiteSize);
    }
    // Gives indices into sizes: {2, 0, 1} means the third picture goes first. order and sizes are
    // rearranged alike, so that index i means the same picture in both.
    const std::vector<size_t> packing = SkylinePacker::packingOrder(sizes, settings_.pageSize);
    std::vector<Decoded*> arranged(order.size());
    std::vector<std::pair<int, int>> arrangedSizes(order.size());
    for (size_t k = 0; k < packing.size(); ++k) {
        arranged[k] = order[packing[k]];
        arrangedSizes[k] = sizes[packing[k]];
    }
    order.swap(arranged);
    sizes.swap(arrangedSizes);
    // A new page is sized for the pictures from this one on; the earlier ones already have their
    // places.
    const auto pageSize = [&](size_t from) {
        return newPageSize(std::span<const std::pair<int, int>>(sizes).subspan(from));
    };
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i])
            finish(*order[i], place(order[i]->rgba, order[i]->entry->region, [&] { return pageSize(i); }));
        else
            placeWhite(white, [&] { return pageSize(i); });
    }
    // What still has a surface never entered the packing, being too large or not converted, and
    // gets its own texture. A picture that could not be decoded has none, so region() tries it
    // again and reports it.
    for (Decoded& d : batch_)
        if (d.surface) finish(d, false);
    if (white) SDL_FreeSurface(white);
    batch_.clear();
}

// One opaque white pixel, or null on failure; the caller frees it.
SDL_Surface* TextureCache::whiteSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return s;
}

void TextureCache::endFrame() {
    ++frame_;
#if defined(__GLIBC__)
    // Decoding leaves megabytes of freed pixel buffers in the heap, which glibc keeps mapped once
    // its threshold has risen past their size; the textures hold the pixels now.
    if (trimHeap_) malloc_trim(0);
#endif
    trimHeap_ = false;
    for (auto& e : entries_) {
        // Pictures in pages are exempt, as their space is not given back singly. Resetting the
        // region makes the next region() call load the picture again.
        if (!e->region.texture || e->inAtlas || frame_ - e->lastUsed <= settings_.keepFrames) continue;
        SDL_DestroyTexture(e->region.texture);
        e->region = {};
    }
}

}  // namespace frontend
