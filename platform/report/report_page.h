#pragma once
// A session report as one self-contained HTML page: its style inline, its charts inline SVG, no
// script and nothing fetched. With several folders each section puts them side by side, one
// column each. Every figure is also in a table cell marked data-figure="FOLDER/NAME" (FOLDER the
// folder's index), so a reader (or a test) can take the numbers back out of the page.

#include <string>
#include <vector>

#include "platform/report/session_figures.h"

namespace snipwell::report {

std::string reportPage(const std::vector<SessionFigures>& folders);

}  // namespace snipwell::report
