#pragma once
// The report's charts as inline SVG (drawn by the browser, nothing fetched): horizontal bars,
// bars in groups, and a run's timeline. Sizes are in CSS pixels and the charts are never scaled,
// so their text keeps its size. Every text is escaped here.

#include <string>
#include <vector>

#include "platform/report/session_figures.h"

namespace snipwell::report {

struct Bar {
    std::string label;
    double value = 0.0;
    std::string valueText;
    const char* colour = "";
};

struct BarGroup {
    std::string label;
    std::vector<Bar> bars;
};

std::string horizontalBars(const std::vector<Bar>& bars, int width, const std::string& title);
std::string groupedBars(const std::vector<BarGroup>& groups, int width, const std::string& title);
/// Lanes for the scenes, the levels (coloured by outcome) and the full-screen ads over a time axis.
std::string timelineChart(const Run& run, int width, const std::string& title);

}  // namespace snipwell::report
