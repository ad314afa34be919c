/*
 * Checks a packer that gives rectangles positions on a page of fixed width and height, with y
 * counted from the page's first row. The first tests feed hand-worked sizes to a fresh packer and
 * compare positions, refusals and used height. The later ones use larger mixes, where exact
 * positions are not spelled out, and check properties instead: no overlap, agreement between the
 * trial height and real placing, and an order no worse than simple sorts. Placement depends on
 * what was placed before, so the order of calls within a test matters.
 */
#include "frontend/skyline_packer.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using frontend::PackedAt;
using frontend::SkylinePacker;

struct Rect {
    int x, y, w, h;
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: with x 0
    // and w 40 against x 40, the test 40 < 0 + 40 is false.
    bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Every placed rectangle lies inside the page and on no other one.
void expectDisjointInside(const std::vector<Rect>& placed, int width, int height) {
    for (size_t i = 0; i < placed.size(); ++i) {
        const Rect& r = placed[i];
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height) << "rectangle " << i;
        // Comparing only with earlier rectangles covers each pair once and never compares a
        // rectangle with itself.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.overlaps(placed[j])) << "rectangles " << j << " and " << i;
    }
}

TEST(SkylinePacker, FillsTheSpaceBesideAndUnderShorterRectangles) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        std::vector<PackedAt> expected;
    };
    // In the second case the columns from 60 to 100 are filled only down to 10, so the third
    // rectangle goes to (60, 10) rather than below the 30-high one. In the third case a width of
    // 100 spans both columns and must clear the taller, hence y = 30.
    const Case cases[] = {
        {"side by side along the top", {{40, 30}, {30, 20}, {30, 10}}, {{0, 0}, {40, 0}, {70, 0}}},
        {"the next row starts under the lowest edge", {{60, 30}, {40, 10}, {40, 10}}, {{0, 0}, {60, 0}, {60, 10}}},
        {"a wide one goes below both", {{50, 30}, {50, 10}, {100, 5}}, {{0, 0}, {50, 0}, {0, 30}}},
        {"exactly the page", {{100, 50}, {100, 50}}, {{0, 0}, {0, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkylinePacker packer(100, 100);
        std::vector<Rect> placed;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const auto [w, h] = c.sizes[i];
            const auto at = packer.place(w, h);
            // Fatal, because the lines below dereference the position.
            ASSERT_TRUE(at.has_value()) << "rectangle " << i;
            EXPECT_EQ(at->x, c.expected[i].x) << "rectangle " << i;
            EXPECT_EQ(at->y, c.expected[i].y) << "rectangle " << i;
            placed.push_back({at->x, at->y, w, h});
        }
        expectDisjointInside(placed, 100, 100);
    }
}

TEST(SkylinePacker, RefusesWhatDoesNotFitAndKeepsItsSpaceForOthers) {
    SkylinePacker packer(100, 60);
    EXPECT_FALSE(packer.place(101, 10)) << "wider than the page";
    EXPECT_FALSE(packer.place(10, 61)) << "taller than the page";
    EXPECT_FALSE(packer.place(0, 10));
    EXPECT_FALSE(packer.place(10, -1));
    ASSERT_TRUE(packer.place(100, 40));
    // 40 rows are taken, and 40 + 21 = 61 exceeds the page's 60; the same width with 20 rows fits
    // exactly further down.
    EXPECT_FALSE(packer.place(50, 21)) << "only 20 rows are left";
    EXPECT_EQ(packer.usedHeight(), 40) << "a refusal takes no space";
    const auto last = packer.place(50, 20);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->y, 40);
    EXPECT_EQ(packer.usedHeight(), 60);
}

// Many rectangles of mixed sizes, as a level's pictures are: none overlaps, and the height the
// trial run reports is the height they take.
TEST(SkylinePacker, MixedSizesStayDisjointAndHeightForMatchesPlacing) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 120);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 300; ++i) sizes.emplace_back(side(random), side(random));
    // The trial gets the sizes in the same order as the placing below. The page is made exactly
    // that high, so a trial result that is too small shows up as a refused rectangle.
    const int height = SkylinePacker::heightFor(sizes, 512);
    SkylinePacker packer(512, height);
    std::vector<Rect> placed;
    long area = 0;
    for (const auto& [w, h] : sizes) {
        const auto at = packer.place(w, h);
        ASSERT_TRUE(at.has_value()) << w << " x " << h << " after " << placed.size();
        placed.push_back({at->x, at->y, w, h});
        area += static_cast<long>(w) * h;
    }
    expectDisjointInside(placed, 512, height);
    EXPECT_EQ(packer.usedHeight(), height);
    EXPECT_GT(static_cast<double>(area) / (512.0 * height), 0.6) << "the page is mostly used";
}

// The order chosen to pack in is a permutation of the rectangles, never needs more height than
// plain sortings of them, and on a level's real mix of pictures needs much less.
TEST(SkylinePacker, PackingOrderNeverNeedsMoreHeightThanPlainSortings) {
    using Sizes = std::vector<std::pair<int, int>>;
    const auto mixed = [](unsigned seed, int n, int largest) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> side(1, largest);
        Sizes sizes;
        for (int i = 0; i < n; ++i) sizes.emplace_back(side(random), side(random));
        return sizes;
    };
    struct Case {
        const char* what;
        Sizes sizes;
        int width;
        int atMost;
    };
    // The largest int makes the atMost check pass for any height, leaving such cases to the
    // comparison with the sorted orders.
    constexpr int kAny = std::numeric_limits<int>::max();
    // Nine 10 x 10 squares on a width of 30 make three rows of three, hence the limit of 30.
    const Case cases[] = {
        {"nothing", {}, 64, kAny},
        {"one", {{30, 20}}, 64, 20},
        {"all alike", Sizes(9, {10, 10}), 30, 30},
        {"a shaving level's pictures with their borders",
         {{469, 335},
          {349, 415},
          {469, 282},
          {155, 383},
          {102, 367},
          {242, 149},
          {89, 361},
          {95, 321},
          {102, 202},
          {62, 335},
          {161, 55},
          {82, 102},
          {82, 82},
          {66, 66},
          {89, 29},
          {13, 32},
          {9, 34},
          {3, 3}},
         1024,
         768},
        {"few and large", mixed(3, 12, 300), 512, kAny},
        {"many and small", mixed(5, 200, 60), 512, kAny},
        {"more than are swapped", mixed(11, 80, 200), 700, kAny},
    };
    for (const Case& c : cases) {
        const std::vector<size_t> order = SkylinePacker::packingOrder(c.sizes, c.width);
        std::vector<size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<size_t> all(c.sizes.size());
        std::iota(all.begin(), all.end(), size_t{0});
        // Sorted, the order must equal 0 to n - 1, which rules out missing, repeated and
        // out-of-range indices. It is fatal because the loop below uses them to index the sizes.
        ASSERT_EQ(sorted, all) << c.what << ": each rectangle once";
        Sizes arranged;
        for (size_t i : order) arranged.push_back(c.sizes[i]);
        const int height = SkylinePacker::heightFor(arranged, c.width);
        using Key = int (*)(const std::pair<int, int>&);
        // The keys are height, width and area, each sorted largest first.
        for (Key key : {Key{[](const std::pair<int, int>& s) { return s.second; }},
                        Key{[](const std::pair<int, int>& s) { return s.first; }},
                        Key{[](const std::pair<int, int>& s) { return s.first * s.second; }}}) {
            Sizes plain = c.sizes;
            // A stable sort keeps ties in their given order, so the height compared against does
            // not depend on how the library arranges equal keys.
            std::stable_sort(plain.begin(), plain.end(), [&](const auto& a, const auto& b) { return key(a) > key(b); });
            EXPECT_LE(height, SkylinePacker::heightFor(plain, c.width)) << c.what;
        }
        EXPECT_LE(height, c.atMost) << c.what;
    }
}

}  // namespace
