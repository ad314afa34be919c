#pragma once
// Texts drawn with a real font (DejaVu Sans Bold from Debian's fonts-dejavu-core). Each line is
// rendered once per size into a texture that is kept while it is drawn and dropped a little
// after it stops being drawn, so counters that change every second do not pile up textures.
// Lines break at '\n' only and are aligned within the text's rectangle by its alignment; the
// font size is in reference-screen pixels and follows the object's scale and the window's size.
// Glyphs are placed at fractional positions (light hinting), so a line is as wide as the sum of
// the font's advances at any size; it also measures texts for the game (engine::TextMetrics).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Console;
struct DrawItem;
}  // namespace engine

namespace frontend {

struct ViewMapping;

/// The font files tried in order; the first one found is drawn with.
const std::vector<std::string>& fontFiles();

class TextRenderer final : public engine::TextMetrics {
public:
    TextRenderer(SDL_Renderer* renderer, engine::Console& console);
    ~TextRenderer() override;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// False when no font could be opened; texts are then not drawn (reported once).
    bool ready() const { return !fontFile_.empty(); }
    const std::string& fontFile() const { return fontFile_; }

    /// Draws a text item, whose source must be a Text; the number of geometry calls made (one a
    /// line). A line drawn before costs no allocation.
    int draw(const engine::DrawItem& item, const ViewMapping& mapping);
    /// Ends a frame: forgets lines not drawn for a while.
    void endFrame();
    size_t cachedLines() const { return lines_.size(); }

    /// As drawn. Without a font, the built-in table's measures.
    float lineWidth(std::string_view line, float pixels) const override;
    float lineHeight(float pixels) const override;

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    TTF_Font* font(int pixels) const;
    const Line& line(std::string_view text, int pixels);

    SDL_Renderer* renderer_;
    engine::Console& console_;
    std::string fontFile_;
    mutable std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Line> lines_;
    uint64_t frame_ = 0;
    std::string key_;               // the last line looked up
    mutable std::string measured_;  // the last line measured, terminated for SDL_ttf
};

}  // namespace frontend
