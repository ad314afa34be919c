#pragma once
// The five authored levels: their customer and the environment and stage that progression events
// report for them.
//   1 girl "Female"/"Cutting"   2 girl "Female"/"Dyeing"   3 boy "Male"/"Cutting"
//   4 boy "Male"/"Dyeing"       5 boy "Male"/"Shaving"
// Any other level number (above 5, 0, negative) reports as "Male"/"Shaving" and counts as the boy's.

#include <string_view>

namespace snipwell {

/// The highest level number.
inline constexpr int kLevelCount = 5;

/// Values of "CharId".
inline constexpr int kGirl = 0;
inline constexpr int kBoy = 1;

struct LevelInfo {
    int customer;                  ///< kGirl or kBoy
    std::string_view environment;  ///< progression event field
    std::string_view stage;        ///< progression event field
};

/// What the catalogue says of `levelNo`.
LevelInfo levelInfo(int levelNo);

}  // namespace snipwell
