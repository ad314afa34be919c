#include "engine/ui/text_layout.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Line {
    size_t first;  // code point index of its first character
    size_t count;  // characters on it, the break excluded
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines{{0, 0}};
    size_t index = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) == 0x80u) continue;
        if (c == '\n')
            lines.push_back({index + 1, 0});
        else
            ++lines.back().count;
        ++index;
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

float lineLeft(const TextLayout& l, size_t count) {
    const float width = static_cast<float>(count) * l.advance();
    if (alignsLeft(l.alignment)) return -l.rect.x * 0.5f;
    if (alignsRight(l.alignment)) return l.rect.x * 0.5f - width;
    return -width * 0.5f;
}

float blockTop(const TextLayout& l, size_t lineCount) {
    const float height = static_cast<float>(lineCount) * l.lineHeight();
    if (alignsTop(l.alignment)) return l.rect.y * 0.5f;
    if (alignsBottom(l.alignment)) return -l.rect.y * 0.5f + height;
    return height * 0.5f;
}

}  // namespace

std::optional<size_t> TextLayout::characterAt(Vec2 local) const {
    const std::vector<Line> lines = splitLines(text);
    const float top = blockTop(*this, lines.size());
    const float row = std::floor((top - local.y) / lineHeight());
    if (!(row >= 0.0f) || row >= static_cast<float>(lines.size())) return std::nullopt;
    const Line& line = lines[static_cast<size_t>(row)];
    const float column = std::floor((local.x - lineLeft(*this, line.count)) / advance());
    if (!(column >= 0.0f) || column >= static_cast<float>(line.count)) return std::nullopt;
    return line.first + static_cast<size_t>(column);
}

std::optional<Vec2> TextLayout::cellOrigin(size_t index) const {
    const std::vector<Line> lines = splitLines(text);
    const float top = blockTop(*this, lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        if (index >= line.first && index < line.first + line.count)
            return Vec2{lineLeft(*this, line.count) + static_cast<float>(index - line.first) * advance(),
                        top - static_cast<float>(row + 1) * lineHeight()};
    }
    return std::nullopt;
}

}  // namespace engine
