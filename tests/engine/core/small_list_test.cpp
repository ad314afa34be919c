// The short id list a component keeps: the same contents and order as a vector through pushes,
// pops and erasures, before and after it outgrows its inside room.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/small_list.h"

namespace {

TEST(SmallList, MatchesAVectorBeforeAndAfterItOutgrowsItsInsideRoom) {
    for (int pushes : {0, 1, 3, 4, 5, 9, 40}) {
        SCOPED_TRACE(pushes);
        engine::SmallList<int, 4> list;
        std::vector<int> expected;
        for (int i = 0; i < pushes; ++i) {
            list.push_back(i % 3);  // repeats, so that an erasure takes several
            expected.push_back(i % 3);
        }
        ASSERT_EQ(std::vector<int>(list.begin(), list.end()), expected);

        list.erase(1);
        std::erase(expected, 1);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
        if (!expected.empty()) {
            EXPECT_EQ(list.back(), expected.back());
            list.pop_back();
            expected.pop_back();
        }
        list.push_back(7);
        expected.push_back(7);
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]);
        EXPECT_FALSE(list.empty());
    }
}

}  // namespace
