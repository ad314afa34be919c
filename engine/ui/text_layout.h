#pragma once
// Where the characters of a text sit, as the window draws them: lines break only at '\n', each
// line is as wide as the font's metrics say (text_metrics.h) and lines are the font's line
// height apart; 100 pixels make one world unit. The block of lines is placed in the text's
// rectangle by its alignment, each line aligned on its own. Positions are in the text object's
// local plane, with the origin at the rectangle's centre.

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine {

class TextMetrics;

struct TextLayout {
    std::string_view text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    Vec2 rect{4.0f, 1.0f};
    /// Null: builtInTextMetrics().
    const TextMetrics* metrics = nullptr;

    static constexpr float kPixelsPerUnit = 100.0f;

    /// In world units.
    float lineHeight() const;
    /// Width in world units of `line` (no '\n').
    float lineWidth(std::string_view line) const;

    /// Index (in code points) of the character whose box holds `local`, or nothing between and
    /// around the lines. Line breaks have no box.
    std::optional<size_t> characterAt(Vec2 local) const;
    /// The lower-left corner of the box of character `index` (in code points).
    std::optional<Vec2> cellOrigin(size_t index) const;
};

}  // namespace engine
