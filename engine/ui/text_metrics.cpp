#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/dejavu_sans_bold_metrics.h"

namespace engine {

namespace {

namespace font = dejavu_sans_bold;

const font::Glyph& glyph(uint32_t cp) {
    for (const font::Range& r : font::kRanges)
        if (cp >= r.first && cp <= r.last) return font::kGlyphs[r.offset + (cp - r.first)];
    return font::kFallback;
}

/// Next code point of `s` from `i`; a broken sequence counts its lead byte as one character.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t cp = lead & (0x3Fu >> extra);
    for (; extra > 0 && i < s.size() && (byte(i) & 0xC0u) == 0x80u; --extra) cp = (cp << 6) | (byte(i++) & 0x3Fu);
    return extra == 0 ? cp : 0xFFFD;
}

class BuiltInMetrics final : public TextMetrics {
public:
    float lineWidth(std::string_view line, float pixels) const override {
        // As the window draws a line: from the leftmost to the rightmost of pen and ink, so a
        // glyph reaching past its advance (j, f, the caron of ť) widens it; ink covers whole
        // pixels, the pen moves by fractions.
        const double scale = static_cast<double>(pixels) / font::kUnitsPerEm;
        long pen = 0;
        double left = 0, right = 0;
        for (size_t i = 0; i < line.size();) {
            const font::Glyph& g = glyph(nextCodePoint(line, i));
            if (g.inkLeft < 0) left = std::min(left, std::floor(static_cast<double>(pen + g.inkLeft) * scale));
            if (g.inkRight > g.advance)
                right = std::max(right, std::ceil(static_cast<double>(pen + g.inkRight) * scale));
            pen += g.advance;
        }
        return static_cast<float>(std::max(right, static_cast<double>(pen) * scale) - left);
    }

    float lineHeight(float pixels) const override {
        return static_cast<float>(font::kLineSkip) * pixels / static_cast<float>(font::kUnitsPerEm);
    }
};

}  // namespace

const TextMetrics& builtInTextMetrics() {
    static const BuiltInMetrics metrics;
    return metrics;
}

}  // namespace engine
