#include "frontend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "frontend/covered_items.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/texture_cache.h"
#include "frontend/view_mapping.h"

namespace frontend {

namespace {

// Frames a new window size must hold before pictures are rasterised again: a window being dragged
// to a new size would otherwise rasterise everything on every frame of the drag.
constexpr int kResizeSettleFrames = 15;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
}

// SDL's software renderer draws two triangles that make an axis-aligned rectangle as one copy
// between vertices 0 and 2, and reads past the picture when that diagonal runs from bottom left
// to top right and the copy is scaled (a crash for a large picture). A parallelogram of two
// triangles is therefore handed over from its top-left corner: split along either diagonal it
// covers the same area, and its picture is mapped the same (texture coordinates follow the
// corners' positions linearly).
size_t firstCorner(const QuadMesh& mesh) {
    static constexpr int kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
    if (mesh.vertices.size() != 4 ||
        !std::equal(mesh.indices.begin(), mesh.indices.end(), kTwoTriangles, kTwoTriangles + 6))
        return 0;
    const auto& v = mesh.vertices;
    const engine::Vec2 gap = v[0].position + v[2].position - v[1].position - v[3].position;
    if (std::abs(gap.x) + std::abs(gap.y) > 1e-3f) return 0;
    size_t first = 0;
    for (size_t i = 1; i < 4; ++i) {
        const engine::Vec2 p = mesh.vertices[i].position, best = mesh.vertices[first].position;
        if (p.x + p.y < best.x + best.y) first = i;
    }
    return first;
}

SDL_Color toSdl(const engine::Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, engine::Console& console)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer, assetsDir, console)),
      texts_(std::make_unique<TextRenderer>(renderer, console)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::flush() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    stats_.triangles += indices_.size() / 3;
    ++stats_.batches;
    vertices_.clear();
    indices_.clear();
}

void SceneRenderer::followScale() {
    const float wanted = std::min(box_.scale, 1.0f);
    // Window sizes are whole pixels: a scale within a part in a thousand is the same picture.
    if (std::abs(wanted - textures_->scale()) <= 1e-3f * wanted) {
        pendingFrames_ = 0;
        return;
    }
    if (wanted != pendingScale_) {
        pendingScale_ = wanted;
        pendingFrames_ = 0;
    }
    // Nothing to rasterise again before the first picture.
    if (textures_->loadedCount() == 0 || ++pendingFrames_ >= kResizeSettleFrames) {
        textures_->setScale(wanted);
        pendingFrames_ = 0;
    }
}

void SceneRenderer::draw(engine::World& world) {
    stats_ = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit(w, h, world.system<engine::Screen>().size());
    if (world.serial() != watchedWorld_) {
        watchedWorld_ = world.serial();
        sceneLoads_ = world.scenes().sceneLoaded.subscribe([this](const engine::SceneInfo&) { sceneLoaded_ = true; });
    }
    if (sceneLoaded_) {
        sceneLoaded_ = false;
        textures_->clear();
    }
    // A load's parsed files are freed on another thread; what they held goes back once they are.
    if (const unsigned released = world.scenes().releasedSources(); released != releasedSources_) {
        releasedSources_ = released;
        textures_->trimHeapAtFrameEnd();
    }
    followScale();
    const ViewMapping mapping{engine::Camera::mainView(world), box_};

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture{static_cast<int>(std::lround(box_.left)), static_cast<int>(std::lround(box_.top)),
                           static_cast<int>(std::lround(box_.width)), static_cast<int>(std::lround(box_.height))};
    SDL_RenderSetClipRect(renderer_, &picture);
    const engine::Camera* camera = engine::Camera::main(world);
    const SDL_Color bg = toSdl(camera ? camera->backgroundColor : engine::Color{0, 0, 0, 1});
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &picture);

    list_.collect(world);
    const std::span<const engine::DrawItem> shown =
        std::span(list_.items()).subspan(firstUncoveredItem(list_.items(), mapping));
    // Room for twice the items drawn: a scene that gains objects as it plays (cut hair falling)
    // then draws without growing the buffers.
    const size_t quads = list_.items().size();
    if (vertices_.capacity() < 4 * quads) vertices_.reserve(8 * quads);
    if (indices_.capacity() < 6 * quads) indices_.reserve(12 * quads);
    // The frame's new pictures load together, so that they pack tightly into pages.
    pending_.clear();
    for (const engine::DrawItem& item : shown)
        if (item.kind != engine::DrawKind::Text && textures_->needsLoad(item.sprite.get()))
            pending_.push_back(item.sprite.get());
    if (!pending_.empty()) textures_->preload(pending_);
    for (const engine::DrawItem& item : shown) {
        ++stats_.items;
        if (item.kind == engine::DrawKind::Text) {
            flush();
            stats_.batches += static_cast<size_t>(texts_->draw(item, mapping));
            continue;
        }
        const TextureRegion region = textures_->region(item.sprite.get());
        if (region.texture != batchTexture_) {
            flush();
            batchTexture_ = region.texture;
        }
        std::array<engine::Vec2, 4> corners;
        for (size_t i = 0; i < 4; ++i) corners[i] = mapping.toWindow(item.corners[i]);
        QuadCut cut;
        if (item.kind == engine::DrawKind::Image) {
            cut.fillAmount = item.fillAmount;
            cut.fillMethod = item.fillMethod;
            cut.fillOrigin = item.fillOrigin;
            cut.fillClockwise = item.fillClockwise;
        } else {
            cut.flipX = item.flipX;
            cut.flipY = item.flipY;
        }
        cut.keepMin = region.partMin;
        cut.keepMax = region.partMax;
        mesh_.clear();
        appendQuad(corners, cut, mesh_);
        const SDL_Color colour = toSdl(item.color);
        const int base = static_cast<int>(vertices_.size());
        const size_t n = mesh_.vertices.size(), first = firstCorner(mesh_);
        for (size_t k = 0; k < n; ++k) {
            const QuadVertex& v = mesh_.vertices[(first + k) % n];
            const engine::Vec2 uv = region.map(v.uv);
            vertices_.push_back(SDL_Vertex{{v.position.x, v.position.y}, colour, {uv.x, uv.y}});
        }
        for (int i : mesh_.indices) indices_.push_back(base + i);
    }
    flush();
    batchTexture_ = nullptr;
    texts_->endFrame();
    textures_->endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace frontend
