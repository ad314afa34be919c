#pragma once
// The layout model texts are measured with until real fonts are drawn: a monospaced grid. Every
// character (UTF-8 code point) advances 0.5 x fontSize pixels, lines are 1.2 x fontSize pixels
// apart and break only at '\n'; 100 pixels make one world unit. The block of lines is placed in
// the text's rectangle by its alignment, each line aligned on its own. Positions are in the text
// object's local plane, with the origin at the rectangle's centre.

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine {

struct TextLayout {
    std::string_view text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    Vec2 rect{4.0f, 1.0f};

    static constexpr float kAdvanceEm = 0.5f;
    static constexpr float kLineHeightEm = 1.2f;
    static constexpr float kPixelsPerUnit = 100.0f;

    float advance() const { return fontSize * kAdvanceEm / kPixelsPerUnit; }
    float lineHeight() const { return fontSize * kLineHeightEm / kPixelsPerUnit; }

    /// Index (in code points) of the character whose cell holds `local`, or nothing between and
    /// around the lines. Line breaks have no cell.
    std::optional<size_t> characterAt(Vec2 local) const;
    /// The lower-left corner of the cell of character `index` (in code points).
    std::optional<Vec2> cellOrigin(size_t index) const;
};

}  // namespace engine
