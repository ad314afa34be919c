#pragma once
// Draws what a world shows (engine/render/draw_list.h) into an SDL renderer: the reference screen
// letterboxed into the output, the main camera's background colour behind everything, then
// sprites and UI images as textured triangles (tint and alpha, fill cuts, rotation, scale and
// flips) and texts, in draw-list order. Nothing is drawn on the bars. Consecutive items whose
// pictures share a texture (an atlas page) go out as one batch; a steady scene draws without
// allocating. Pictures are rasterised at the window's scale; after a resize, once the size has
// held for a few frames, they are rasterised again at the new one. A scene load gives back the
// previous scene's pictures: the new scene's load as one batch, so memory follows what is shown.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "frontend/letterbox.h"
#include "frontend/quad_geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {
class Console;
class World;
struct Sprite;
}  // namespace engine

namespace frontend {

class TextureCache;
class TextRenderer;

/// What the last frame drew.
struct DrawStats {
    size_t items = 0;
    size_t triangles = 0;
    size_t batches = 0;  ///< geometry calls made
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, engine::Console& console);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws the world's picture into the renderer's target; the caller presents it.
    void draw(engine::World& world);
    /// Where the reference screen sat in the output during the last draw.
    const Letterbox& letterbox() const { return box_; }
    const DrawStats& stats() const { return stats_; }
    TextureCache& textures() { return *textures_; }
    TextRenderer& texts() { return *texts_; }

private:
    void flush();
    void followScale();

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    Letterbox box_;
    DrawStats stats_;
    engine::DrawList list_;
    // One batch of triangles sharing a texture.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    QuadMesh mesh_;
    std::vector<const engine::Sprite*> pending_;  // pictures the frame draws for the first time
    // Loads of the world drawn last, and whether one came since its last draw.
    engine::Connection sceneLoads_;
    uint64_t watchedWorld_ = 0;
    bool sceneLoaded_ = false;
    unsigned releasedSources_ = 0;  // the world's count of loads whose parsed files are freed
    // A window scale the pictures are not rasterised at yet, and for how many frames it has held.
    float pendingScale_ = 0.0f;
    int pendingFrames_ = 0;
};

}  // namespace frontend
