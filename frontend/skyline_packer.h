#pragma once
// Places rectangles in a page of fixed width, top down, each as high up as it can go over the
// ones already placed (a skyline: the lowest edge reached in every column span). Pictures of mixed
// heights waste far less of a page this way than in shelves of the tallest one's height.

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace frontend {

struct PackedAt {
    int x = 0;
    int y = 0;
};

class SkylinePacker {
public:
    /// A page `width` wide and `height` high, empty.
    SkylinePacker(int width, int height);

    /// Where a `w` x `h` rectangle goes, taking that space; nothing when it does not fit.
    std::optional<PackedAt> place(int w, int h);
    /// How far down the page is used.
    int usedHeight() const;
    int width() const { return width_; }
    int height() const { return height_; }

    /// The height rectangles of these sizes, placed in this order, need in a fresh page of
    /// `width` (none wider than it).
    static int heightFor(std::span<const std::pair<int, int>> sizes, int width);
    /// An order to place rectangles of these sizes in (indices into `sizes`) that needs little
    /// height in a fresh page of `width`: the best of a few sortings, big ones first, improved by
    /// swapping pairs while that lowers the height (or, as high, the area under the skyline).
    /// Never higher than any of those sortings.
    static std::vector<size_t> packingOrder(std::span<const std::pair<int, int>> sizes, int width);

private:
    struct Span {
        int x = 0;
        int y = 0;  ///< the lowest edge placed over this span
        int width = 0;
    };
    /// The top a `w` wide rectangle would have if it started at span `i`; -1 when it overhangs.
    int topAt(size_t i, int w) const;

    int width_;
    int height_;
    std::vector<Span> spans_;  // left to right, covering the width
};

}  // namespace frontend
