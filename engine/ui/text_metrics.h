#pragma once
// How wide a line of text is and how far apart lines are, in the font texts are drawn with. The
// window measures with the font it draws (SDL_ttf); headless runs and tests with a table of the
// same font's advances (builtInTextMetrics), so hit tests agree to within a pixel.

#include <string_view>

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// Width in pixels of one line of UTF-8 text (no line breaks) at a font size of `pixels`, as
    /// drawn: glyphs whose ink reaches past their advance count with their ink.
    virtual float lineWidth(std::string_view line, float pixels) const = 0;
    /// Distance in pixels from one line's top to the next's at a font size of `pixels`.
    virtual float lineHeight(float pixels) const = 0;
};

/// DejaVu Sans Bold, the window's font, from a table generated from it (no font file needed).
/// Characters outside ASCII, Latin-1, Latin Extended-A and common punctuation get the width of
/// the missing-glyph box, as the window draws them.
const TextMetrics& builtInTextMetrics();

}  // namespace engine
