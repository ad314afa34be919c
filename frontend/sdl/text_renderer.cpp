/*
 * Draws text items line by line and measures text with the same font files. draw() splits the item
 * at newlines, gets a white texture for a line from line(), and places it as a quad along the
 * item's own axes, tinted by the vertex colours. line() and font() cache their results, failures
 * included, so a bad size or line is not retried on each call. endFrame() advances the frame count
 * that ages the lines, so it belongs after the frame's draws; opened fonts stay until destruction.
 */
#include "frontend/sdl/text_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/console.h"
#include "engine/render/draw_item.h"
#include "frontend/view_mapping.h"

namespace frontend {

namespace {

using engine::TextAlignment;
using engine::Vec2;

// Lines not drawn for this many frames lose their texture.
constexpr uint64_t kKeepFrames = 90;
constexpr int kMaxPixels = 512;

// 0 is left, 1 centre, 2 right; the right-hand alignments, and anything unlisted, take the
// default.
int column(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            return 0;
        case TextAlignment::Top:
        case TextAlignment::Center:
        case TextAlignment::Bottom:
            return 1;
        default:
            return 2;
    }
}

// 0 is top, 1 middle, 2 bottom, by the same scheme as column().
int row(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            return 0;
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            return 1;
        default:
            return 2;
    }
}

// Clamping comes before the narrowing cast, since Uint8 would wrap: 1.2 gives 255 instead of 306 -
// 256 = 50.
SDL_Color toSdl(const engine::Color& c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Whole sizes keep the number of opened fonts and cached lines down. A tiny size such as 0.3 still
// gives 1.
int pixelSize(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxPixels);
}

}  // namespace

// The list must not be empty: the constructor names its front() when no file is found.
const std::vector<std::string>& fontFiles() {
    static const std::vector<std::string> files{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return files;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, engine::Console& console) : renderer_(renderer), console_(console) {
    for (const std::string& file : fontFiles())
        if (std::filesystem::exists(file)) {
            fontFile_ = file;
            break;
        }
    // An empty path is the "no font" state that ready() tests.
    if (fontFile_.empty())
        console_.error("no font found (install fonts-dejavu-core, which provides " + fontFiles().front() +
                       "): texts are not drawn");
}

// Must run while the renderer and SDL_ttf are still up, since the textures and fonts belong to
// them.
TextRenderer::~TextRenderer() {
    for (auto& [key, l] : lines_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// Opens a size once and keeps it. A null is stored too, so a size that fails is reported a single
// time.
TTF_Font* TextRenderer::font(int pixels) const {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixels);
    if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
    else
        console_.error("cannot open the font '" + fontFile_ + "': " + TTF_GetError());
    fonts_.emplace(pixels, f);
    return f;
}

float TextRenderer::lineWidth(std::string_view line, float pixels) const {
    const int size = pixelSize(pixels);
    TTF_Font* f = ready() ? font(size) : nullptr;
    int w = 0, h = 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise; the kept buffer
    // supplies one.
    if (f && !line.empty()) measured_.assign(line);
    if (!f || line.empty() || TTF_SizeUTF8(f, measured_.c_str(), &w, &h) != 0)
        return f && line.empty() ? 0.0f : engine::builtInTextMetrics().lineWidth(line, pixels);
    // Measured at the whole size, then rescaled to the size asked: at 10.4 the font is opened at
    // 10, and a width of 50 becomes 52.
    return static_cast<float>(w) * pixels / static_cast<float>(size);
}

float TextRenderer::lineHeight(float pixels) const {
    const int size = pixelSize(pixels);
    TTF_Font* f = ready() ? font(size) : nullptr;
    if (!f) return engine::builtInTextMetrics().lineHeight(pixels);
    return static_cast<float>(TTF_FontLineSkip(f)) * pixels / static_cast<float>(size);
}

// The returned reference survives later insertions, as unordered_map never moves its elements, but
// not the erasing in endFrame(). An entry without a texture means an empty line or a failed
// rendering.
const TextRenderer::Line& TextRenderer::line(std::string_view text, int pixels) {
    // The key is built in a kept buffer, so a line drawn before costs no allocation.
    key_.clear();
    char size[16];
    const int n = std::snprintf(size, sizeof size, "%d\x1f", pixels);
    key_.append(size, static_cast<size_t>(std::max(n, 0)));
    key_.append(text);
    auto it = lines_.find(key_);
    const bool added = it == lines_.end();
    if (added) it = lines_.emplace(key_, Line{}).first;
    Line& l = it->second;
    l.lastUsed = frame_;
    if (!added) return l;
    TTF_Font* f = font(pixels);
    if (!f) return l;
    // SDL_ttf refuses to render text of no width, so an empty line has a height and no texture.
    if (text.empty()) {
        l.height = TTF_FontLineSkip(f);
        return l;
    }
    const std::string terminated(text);
    // Rendered white so that the vertex colour can tint it: a text that changes colour reuses its
    // texture.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, terminated.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return l;
    l.texture = SDL_CreateTextureFromSurface(renderer_, s);
    l.width = s->w;
    l.height = s->h;
    SDL_FreeSurface(s);
    if (l.texture) SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    return l;
}

int TextRenderer::draw(const engine::DrawItem& item, const ViewMapping& mapping) {
    const auto* text = dynamic_cast<const engine::Text*>(item.source);
    if (!ready() || !text) return 0;
    const Vec2 rect = text->size();
    if (rect.x <= 0.0f || rect.y <= 0.0f) return 0;

    // The text's own axes in the world, one local unit long, and its centre.
    const std::array<Vec2, 4>& c = item.corners;
    // Corners run from bottom left through bottom right and top right to top left, so rotation and
    // scale are carried by these two vectors.
    const Vec2 ex = (c[1] - c[0]) * (1.0f / rect.x);
    const Vec2 ey = (c[3] - c[0]) * (1.0f / rect.y);
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    const float kx = ex.length() * mapping.pixelsPerUnit();  // window pixels per local unit
    const float ky = ey.length() * mapping.pixelsPerUnit();
    // Both are divided by below; an object scaled to nothing stops here.
    if (kx < 1e-6f || ky < 1e-6f) return 0;
    // With ky at 100 pixels a unit, a font size of 36 gives 36 pixels; in a window half as large
    // ky is 50 and it gives 18.
    const int pixels = pixelSize(item.fontSize / 100.0f * ky);
    TTF_Font* f = font(pixels);
    if (!f) return 0;

    const std::string_view all = item.text;
    const size_t rows = 1 + static_cast<size_t>(std::count(all.begin(), all.end(), '\n'));
    const float skip = static_cast<float>(TTF_FontLineSkip(f)) / ky;
    const float block = skip * static_cast<float>(rows);
    const int r = row(item.alignment), col = column(item.alignment);
    // Local y of the first line's top, y pointing up. With a height of 4 and three rows of 0.5, it
    // is 2 for top, 0.75 for middle and -0.5 for bottom, where the last row ends at -2.
    float top = r == 0 ? rect.y * 0.5f : r == 1 ? block * 0.5f : -rect.y * 0.5f + block;

    const SDL_Color colour = toSdl(item.color);
    int calls = 0;
    // The "<=" lets an empty text or a trailing newline yield one last empty line, matching the
    // count in rows.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const Line& l = line(all.substr(start, end - start), pixels);
        start = end + 1;
        if (l.texture) {
            const float w = static_cast<float>(l.width) / kx, h = static_cast<float>(l.height) / ky;
            const float left = col == 0 ? -rect.x * 0.5f : col == 1 ? -w * 0.5f : rect.x * 0.5f - w;
            auto at = [&](float x, float y, float u, float v) {
                const Vec2 p = mapping.toWindow(centre + ex * x + ey * y);
                return SDL_Vertex{{p.x, p.y}, colour, {u, v}};
            };
            const SDL_Vertex quad[4] = {at(left, top - h, 0, 1), at(left + w, top - h, 1, 1), at(left + w, top, 1, 0),
                                        at(left, top, 0, 0)};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            calls += SDL_RenderGeometry(renderer_, l.texture, quad, 4, indices, 6) == 0;
        }
        // Outside the test above, so a line without a texture still takes up its row.
        top -= skip;
    }
    return calls;
}

void TextRenderer::endFrame() {
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last used in frame 10 is kept at frame 100 and dropped at 101.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
