/*
 * Measures a text into lines of character edges and uses them both ways: from a point to the
 * character under it, and from a character index to its box. Both queries rebuild the lines with
 * splitLines, place the block with blockTop and each line with lineLeft, so they agree on
 * positions. Nothing is cached between calls. Metrics answer in pixels, and their results become
 * world units before any placement.
 */
#include "engine/ui/text_layout.h"

#include <cmath>
#include <vector>

#include "engine/ui/text_metrics.h"

namespace engine {

namespace {

// A line of n characters has n + 1 edges, so even an empty line has one and edges.back() is always
// the width.
struct Line {
    size_t first;           // code point index of its first character
    std::string_view text;  // the break excluded
    /// Left edge of each character and, last, the line's end, from the line's own start.
    std::vector<float> edges;
};

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

// Yields at least one line: an empty text gives one empty line, and a trailing break gives an
// empty last line. The lines view into l.text and must not outlive it.
std::vector<Line> splitLines(const TextLayout& l) {
    std::vector<Line> lines;
    size_t index = 0;
    for (size_t start = 0;;) {
        const size_t end = l.text.find('\n', start);
        Line line{
            index, l.text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), {}};
        // Prefix widths rather than a sum of advances: a back end that kerns stays exact.
        for (size_t b = 0; b < line.text.size(); ++b)
            if (startsCharacter(line.text[b])) line.edges.push_back(l.lineWidth(line.text.substr(0, b)));
        // Taken before the closing edge is added, so it counts characters only.
        const size_t count = line.edges.size();
        line.edges.push_back(l.lineWidth(line.text));
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        // The break takes an index of its own: in "ab\ncd" the second line starts at 0 + 2 + 1 =
        // 3.
        index += count + 1;
        start = end + 1;
    }
    return lines;
}

bool alignsLeft(TextAlignment a) {
    return a == TextAlignment::TopLeft || a == TextAlignment::Left || a == TextAlignment::BottomLeft;
}
bool alignsRight(TextAlignment a) {
    return a == TextAlignment::TopRight || a == TextAlignment::Right || a == TextAlignment::BottomRight;
}
bool alignsTop(TextAlignment a) {
    return a == TextAlignment::TopLeft || a == TextAlignment::Top || a == TextAlignment::TopRight;
}
bool alignsBottom(TextAlignment a) {
    return a == TextAlignment::BottomLeft || a == TextAlignment::Bottom || a == TextAlignment::BottomRight;
}

float lineLeft(const TextLayout& l, const Line& line) {
    const float width = line.edges.back();
    if (alignsLeft(l.alignment)) return -l.rect.x * 0.5f;
    if (alignsRight(l.alignment)) return l.rect.x * 0.5f - width;
    return -width * 0.5f;
}

// Y grows upwards, so a bottom-aligned block starts its own height above the lower edge: a
// rectangle 1 high with two lines of 0.4 has its top at -0.5 + 0.8 = 0.3.
float blockTop(const TextLayout& l, size_t lineCount) {
    const float height = static_cast<float>(lineCount) * l.lineHeight();
    if (alignsTop(l.alignment)) return l.rect.y * 0.5f;
    if (alignsBottom(l.alignment)) return -l.rect.y * 0.5f + height;
    return height * 0.5f;
}

const TextMetrics& metricsOf(const TextLayout& l) {
    return l.metrics ? *l.metrics : builtInTextMetrics();
}

}  // namespace

float TextLayout::lineHeight() const {
    return metricsOf(*this).lineHeight(fontSize) / kPixelsPerUnit;
}

float TextLayout::lineWidth(std::string_view line) const {
    return metricsOf(*this).lineWidth(line, fontSize) / kPixelsPerUnit;
}

std::optional<size_t> TextLayout::characterAt(Vec2 local) const {
    const std::vector<Line> lines = splitLines(*this);
    const float top = blockTop(*this, lines.size());
    const float row = std::floor((top - local.y) / lineHeight());
    // The negated test also refuses a NaN row, which must not reach the cast to size_t.
    if (!(row >= 0.0f) || row >= static_cast<float>(lines.size())) return std::nullopt;
    const Line& line = lines[static_cast<size_t>(row)];
    const float x = local.x - lineLeft(*this, line);
    // Boxes are half-open, so a point on a shared edge belongs to the character on its right.
    for (size_t i = 0; i + 1 < line.edges.size(); ++i)
        if (x >= line.edges[i] && x < line.edges[i + 1]) return line.first + i;
    return std::nullopt;
}

std::optional<Vec2> TextLayout::cellOrigin(size_t index) const {
    const std::vector<Line> lines = splitLines(*this);
    const float top = blockTop(*this, lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const size_t count = line.edges.size() - 1;
        // The index of a line break falls between two lines' ranges and so finds no cell.
        if (index >= line.first && index < line.first + count)
            return Vec2{lineLeft(*this, line) + line.edges[index - line.first],
                        top - static_cast<float>(row + 1) * lineHeight()};
    }
    return std::nullopt;
}

}  // namespace engine
