#include "frontend/skyline_packer.h"

#include <algorithm>
#include <climits>

namespace frontend {

SkylinePacker::SkylinePacker(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    spans_.push_back({0, 0, width_});
}

int SkylinePacker::topAt(size_t i, int w) const {
    if (spans_[i].x + w > width_) return -1;
    int top = 0;
    for (size_t j = i; j < spans_.size() && spans_[j].x < spans_[i].x + w; ++j) top = std::max(top, spans_[j].y);
    return top;
}

std::optional<PackedAt> SkylinePacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // Highest bottom edge first; of equals, the narrowest span (least left unusable beside it).
    size_t best = spans_.size();
    int bestBottom = INT_MAX, bestWidth = INT_MAX;
    for (size_t i = 0; i < spans_.size(); ++i) {
        const int top = topAt(i, w);
        if (top < 0 || top + h > height_) continue;
        if (top + h < bestBottom || (top + h == bestBottom && spans_[i].width < bestWidth)) {
            best = i;
            bestBottom = top + h;
            bestWidth = spans_[i].width;
        }
    }
    if (best == spans_.size()) return std::nullopt;
    const PackedAt at{spans_[best].x, bestBottom - h};

    // The new span replaces what it covers; a span it covers in part keeps its right end.
    const int right = at.x + w;
    size_t end = best;
    while (end < spans_.size() && spans_[end].x + spans_[end].width <= right) ++end;
    if (end < spans_.size() && spans_[end].x < right) {
        spans_[end].width -= right - spans_[end].x;
        spans_[end].x = right;
    }
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(best), spans_.begin() + static_cast<std::ptrdiff_t>(end));
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(best), Span{at.x, bestBottom, w});
    // Neighbours at one height are one span.
    for (size_t i = 0; i + 1 < spans_.size();) {
        if (spans_[i].y == spans_[i + 1].y) {
            spans_[i].width += spans_[i + 1].width;
            spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    return at;
}

int SkylinePacker::usedHeight() const {
    int used = 0;
    for (const Span& s : spans_) used = std::max(used, s.y);
    return used;
}

int SkylinePacker::heightFor(std::span<const std::pair<int, int>> sizes, int width) {
    int total = 0;
    for (const auto& [w, h] : sizes) total += std::max(h, 0);
    SkylinePacker trial(width, total);
    for (const auto& [w, h] : sizes) trial.place(w, h);
    return trial.usedHeight();
}

}  // namespace frontend
