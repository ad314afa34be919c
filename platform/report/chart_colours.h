#pragma once
// The report's chart colours, one per kind of mark, so a picture of the page can be read back.

#include <array>

#include "platform/report/session_figures.h"

namespace snipwell::report::colours {

inline constexpr const char* kText = "#1d2733";
inline constexpr const char* kMutedText = "#4a5563";
inline constexpr const char* kGrid = "#d5dbe3";
inline constexpr const char* kSceneA = "#4e79a7";
inline constexpr const char* kSceneB = "#8fb7dc";
inline constexpr const char* kLevelWon = "#59a14f";
inline constexpr const char* kLevelFailed = "#e15759";
inline constexpr const char* kLevelUnfinished = "#9d948f";
inline constexpr const char* kAdShown = "#f28e2b";
inline constexpr const char* kAdFailed = "#8e1b1b";
inline constexpr const char* kRevenue = "#b07aa1";
/// Per ad step, in AdStep order.
inline constexpr std::array<const char*, kAdSteps> kSteps = {"#4e79a7", "#76b7b2", "#f28e2b", "#edc948",
                                                             "#59a14f", "#e15759", "#8e1b1b", "#b07aa1"};

}  // namespace snipwell::report::colours
