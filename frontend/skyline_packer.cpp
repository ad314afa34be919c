#include "frontend/skyline_packer.h"

#include <algorithm>
#include <climits>
#include <numeric>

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

std::vector<size_t> SkylinePacker::packingOrder(std::span<const std::pair<int, int>> sizes, int width) {
    // The height needed, then the area under the skyline: of two orders equally high, the one
    // leaving more room above its pictures, which guides the search across equal heights.
    long total = 0;
    for (const auto& [w, h] : sizes) total += std::max(h, 0);
    const auto cost = [&](const std::vector<size_t>& order) {
        SkylinePacker trial(width, static_cast<int>(std::min<long>(total, INT_MAX)));
        for (size_t i : order) trial.place(sizes[i].first, sizes[i].second);
        long under = 0;
        for (const Span& s : trial.spans_) under += static_cast<long>(s.y) * s.width;
        return std::pair{trial.usedHeight(), under};
    };
    // Which sorting packs best depends on the mix: tall narrow pictures beside wide ones, or not.
    using Key = long (*)(const std::pair<int, int>&);
    const Key keys[] = {
        [](const std::pair<int, int>& s) { return static_cast<long>(s.second); },
        [](const std::pair<int, int>& s) { return static_cast<long>(s.first); },
        [](const std::pair<int, int>& s) { return static_cast<long>(s.first) * s.second; },
        [](const std::pair<int, int>& s) { return static_cast<long>(s.first) + s.second; },
        [](const std::pair<int, int>& s) { return static_cast<long>(std::max(s.first, s.second)); },
    };
    std::vector<size_t> order(sizes.size()), best;
    std::pair<int, long> bestCost{INT_MAX, 0};
    for (Key key : keys) {
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(sizes[a]) > key(sizes[b]); });
        if (const auto c = cost(order); c < bestCost) {
            bestCost = c;
            best = order;
        }
    }
    // The first places decide the skyline, the small ones at the end fill what is left: swapping
    // among the first few dozen finds nearly all there is to gain, at a bounded cost.
    constexpr size_t kSwapped = 32;
    constexpr int kPasses = 3;
    order = best;
    const size_t n = std::min(order.size(), kSwapped);
    for (int pass = 0; pass < kPasses; ++pass) {
        bool lowered = false;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                if (sizes[order[i]] == sizes[order[j]]) continue;
                std::swap(order[i], order[j]);
                if (const auto c = cost(order); c < bestCost) {
                    bestCost = c;
                    lowered = true;
                } else {
                    std::swap(order[i], order[j]);
                }
            }
        if (!lowered) break;
    }
    return order;
}

}  // namespace frontend
