#pragma once
// The pictures of the manifest's sprites as textures of one renderer, loaded on first use by
// SDL2_image from the files the manifest names. SVG files are rasterised at the sprite's pixel
// size times the cache's scale: the size they are drawn at in a window smaller than the reference
// screen, so no pixel is kept that the window cannot show. A sprite without a file, or whose file cannot be read, is
// drawn as a plain rectangle of its tint; a file that fails is reported once.
//
// Small pictures share atlas pages, so a scene of many small sprites draws in a few batches
// whatever their order; they are packed by a skyline (skyline_packer.h), each cut to the part of it
// that is not transparent (with a transparent pixel around it, so that its edges filter as before). Each picture sits
// in its page with a one-pixel border repeating its edge, so filtering at its edges samples what its own texture would
// have (clamped to the edge). Large pictures keep a texture of their own, which is dropped after a while without being
// drawn (a previous screen's background) and loaded again when next drawn; an opaque one is kept in a smaller format
// where the renderer has one (opaque_texture.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "frontend/skyline_packer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Console;
struct Sprite;
}  // namespace engine

namespace frontend {

/// Where a picture lies: a texture and the rectangle of it the picture covers, in the texture's
/// coordinates (0 to 1, top left first).
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    engine::Vec2 uvMin{0, 0};
    engine::Vec2 uvMax{1, 1};
    /// The part of the picture the rectangle holds (0 to 1 across the picture): an atlas keeps
    /// only the part with anything in it, and the picture is transparent around it.
    engine::Vec2 partMin{0, 0};
    engine::Vec2 partMax{1, 1};
    /// False for the plain white stand-in (no sprite, no file, or a file that failed).
    bool picture = false;

    /// A point of the part held (0 to 1 across the picture) in the texture's coordinates.
    engine::Vec2 map(engine::Vec2 uv) const {
        const engine::Vec2 in{(uv.x - partMin.x) / (partMax.x - partMin.x),
                              (uv.y - partMin.y) / (partMax.y - partMin.y)};
        return {uvMin.x + in.x * (uvMax.x - uvMin.x), uvMin.y + in.y * (uvMax.y - uvMin.y)};
    }
};

struct AtlasSettings {
    /// Width and height of an atlas page (smaller when the renderer cannot make textures that large).
    int pageSize = 1024;
    /// Pictures with neither side longer than this go into the atlas.
    int maxSide = 512;
    /// A picture of its own not drawn for this many frames gives its texture back.
    uint64_t keepFrames = 600;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, engine::Console& console,
                 AtlasSettings settings = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Where the sprite's picture is; the plain white one for none, no file or a file that failed.
    /// Allocates nothing for a sprite seen before.
    TextureRegion region(const engine::Sprite* sprite);
    /// Whether region() would load the sprite's picture now (null or no file: whether the white
    /// stand-in is still to be made). Allocates nothing.
    bool needsLoad(const engine::Sprite* sprite) const;
    /// Loads the pictures of these sprites that need it as one batch (the white stand-in with
    /// them), in the order that packs them lowest; a page made for them is only as large as they
    /// need (newPageSize).
    void preload(const std::vector<const engine::Sprite*>& sprites);
    /// The white stand-in, for plain rectangles (its page is made on first use).
    const TextureRegion& white() {
        if (!whiteTried_) makeWhite();
        return white_;
    }
    /// Files loaded (or tried) so far, at their sizes.
    size_t loadedCount() const { return entries_.size(); }
    /// Atlas pages made so far.
    size_t atlasPages() const { return pages_.size(); }
    /// Textures of their own held now.
    size_t ownTextures() const;
    /// The pixels of every page and texture held now, in bytes.
    size_t textureBytes() const;
    /// Ends a frame: gives back the textures of large pictures not drawn for a while, and the heap
    /// that decoding this frame used.
    void endFrame();
    /// Has the end of this frame give the heap's free memory back to the system, as after decoding.
    void trimHeapAtFrameEnd() { trimHeap_ = true; }
    /// Drops every texture; they are loaded again when next drawn.
    void clear();
    /// Window pixels per sprite pixel that SVG pictures are rasterised at, at most 1 (a larger
    /// window draws them as the reference screen has them). A new scale drops every texture.
    void setScale(float scale);
    float scale() const { return scale_; }

private:
    struct Entry {
        std::string file;
        int width = 0, height = 0;
        TextureRegion region;
        bool failed = false;
        bool inAtlas = false;
        uint64_t lastUsed = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        SkylinePacker packer;  ///< as large as the texture
    };
    /// A picture decoded for its entry; `rgba` is set when it may go into a page: the part of the
    /// picture at `partX`, `partY` with anything in it.
    struct Decoded {
        Entry* entry = nullptr;
        const engine::Sprite* sprite = nullptr;
        SDL_Surface* surface = nullptr;
        SDL_Surface* rgba = nullptr;
        int partX = 0, partY = 0;
        const char* stage = "open";
    };

    Entry& entry(const engine::Sprite& sprite);
    /// The entry `sprite` was last matched to, while it still asks for that picture at that size.
    Entry* known(const engine::Sprite& sprite) const;
    void load(const engine::Sprite& sprite, Entry& e);
    SDL_Surface* decode(const engine::Sprite& sprite, const std::filesystem::path& path, const char*& stage);
    Decoded decodeFor(const engine::Sprite& sprite, Entry& e);
    /// Gives the entry its page place (when `placed`) or a texture of its own, frees the
    /// surfaces, and reports a picture that could not be had.
    void finish(Decoded& d, bool placed);
    /// Copies the picture with its border into the first page with room, or a new one of
    /// `newPageSize()` (at least the picture's size); false when it cannot be done.
    template <class Size>
    bool place(SDL_Surface* rgba, TextureRegion& region, Size newPageSize);
    /// Width and height of a page for rectangles of these sizes, placed in this order: of a full,
    /// a half and a quarter page's width, the one of least area as high as they need (in steps of
    /// 64 rows); no side under a quarter page, which leaves later pictures some room.
    std::pair<int, int> newPageSize(std::span<const std::pair<int, int>> sizes) const;
    void makeWhite();
    static SDL_Surface* whiteSurface();
    template <class Size>
    void placeWhite(SDL_Surface* s, Size pageSize);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    engine::Console& console_;
    AtlasSettings settings_;
    float scale_ = 1.0f;
    uint64_t frame_ = 0;
    bool trimHeap_ = false;
    TextureRegion white_;
    bool whiteOwn_ = false;  // a texture of its own when no page could be made
    bool whiteTried_ = false;
    std::vector<Page> pages_;
    // Scratch of a batch, kept so that later ones reuse its room.
    std::vector<Decoded> batch_;
    std::vector<Decoded*> order_;
    std::vector<std::pair<int, int>> sizes_;
    std::vector<std::unique_ptr<Entry>> entries_;
    /// By file and size; sprites of the same file and size share one entry.
    std::unordered_map<std::string, Entry*> byKey_;
    /// By sprite, checked against the entry's file and size (an address can be reused).
    std::unordered_map<const engine::Sprite*, Entry*> bySprite_;
};

}  // namespace frontend
