/*
 * Builds each chart as one string of SVG markup: open() starts the element, text() and rect() add
 * shapes, and the chart function closes it. The height is worked out from the data before anything
 * is drawn, because the opening tag carries it. Bar lengths are scaled to the largest value in the
 * chart, while the timeline maps run seconds to pixels through one clamped function. Shapes
 * appended later are painted over earlier ones. No state is kept between calls.
 */
#include "platform/report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/report/chart_colours.h"
#include "platform/report/html_text.h"

namespace snipwell::report {

namespace {

// One decimal place throughout; the timeline's tick labels rely on this when they cut off the last
// two characters.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string open(int width, int height, const std::string& title) {
    return "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\" role=\"img\" aria-label=\"" + escapeHtml(title) + "\"><title>" +
           escapeHtml(title) + "</title>";
}

// `y` is the text's baseline, not its top. Only `s` is escaped, so `anchor` and `weight` must be
// plain attribute values.
std::string text(double x, double y, const std::string& s, const char* anchor = "start", int size = 13,
                 const char* weight = "normal") {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + std::to_string(size) + "\" font-weight=\"" +
           weight + "\" text-anchor=\"" + anchor + "\" fill=\"" + colours::kText + "\">" + escapeHtml(s) + "</text>";
}

// A negative width is not valid in SVG, so it becomes 0. A non-empty `tip` becomes a <title>
// child, which browsers show on hover.
std::string rect(double x, double y, double w, double h, const char* fill, const std::string& tip = "") {
    std::string r = "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(std::max(w, 0.0)) +
                    "\" height=\"" + num(h) + "\" fill=\"" + fill + "\"";
    if (tip.empty()) return r + "/>";
    return r + "><title>" + escapeHtml(tip) + "</title></rect>";
}

/// A label cut to what fits its column (about 7 px a character at 13 px).
std::string fit(const std::string& s, size_t chars) {
    if (s.size() <= chars) return s;
    // Sizes count bytes, and `chars` must be at least 1 or this wraps round. With 22, a 30-letter
    // ASCII label keeps 21 letters and the ellipsis.
    size_t cut = chars - 1;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return s.substr(0, cut) + "\xE2\x80\xA6";
}

// Starts from 0, so no bars, or only negative ones, give 0; callers test for that before dividing.
double largest(const std::vector<Bar>& bars) {
    double m = 0.0;
    for (const Bar& b : bars) m = std::max(m, b.value);
    return m;
}

// The left column holds right-aligned labels and the right one leaves room for the value after the
// longest bar. A 600 px chart has 350 px left for bars.
constexpr int kLabel = 170;
constexpr int kValue = 80;

}  // namespace

std::string horizontalBars(const std::vector<Bar>& bars, int width, const std::string& title) {
    const int row = 22;
    // An empty chart keeps the height of one row for "none": 30 px, against 74 px for three bars.
    const int height = std::max<int>(1, static_cast<int>(bars.size())) * row + 8;
    std::string s = open(width, height, title);
    const double top = largest(bars);
    const double area = width - kLabel - kValue;
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        const double y = 4 + static_cast<double>(i) * row;
        // Cut before text() escapes it, so the cut cannot fall inside an entity such as &amp;.
        s += text(kLabel - 8, y + 15, fit(b.label, 22), "end");
        const double w = top > 0 ? area * b.value / top : 0.0;
        // With 350 px of area and a largest value of 10, a value of 5 draws 175 px. A tiny
        // positive value still gets 2 px, so it can be told from zero.
        s += rect(kLabel, y + 3, std::max(w, b.value > 0 ? 2.0 : 0.0), 16, b.colour, b.label + ": " + b.valueText);
        s += text(kLabel + w + 6, y + 15, b.valueText);
    }
    if (bars.empty()) s += text(8, 18, "none");
    return s + "</svg>";
}

std::string groupedBars(const std::vector<BarGroup>& groups, int width, const std::string& title) {
    const int head = 22, row = 17;
    int height = 8;
    double top = 0.0;
    for (const BarGroup& g : groups) {
        height += head + static_cast<int>(g.bars.size()) * row;
        // One scale for all groups, so bars can be compared from group to group.
        top = std::max(top, largest(g.bars));
    }
    if (groups.empty()) height = 30;
    std::string s = open(width, height, title);
    const double area = width - kLabel - kValue;
    double y = 4;
    for (const BarGroup& g : groups) {
        s += text(4, y + 15, fit(g.label, 60), "start", 13, "bold");
        y += head;
        for (const Bar& b : g.bars) {
            s += text(kLabel - 8, y + 12, b.label, "end", 12);
            const double w = top > 0 ? area * b.value / top : 0.0;
            s += rect(kLabel, y + 2, std::max(w, b.value > 0 ? 2.0 : 0.0), 12, b.colour,
                      g.label + " " + b.label + ": " + b.valueText);
            s += text(kLabel + w + 6, y + 12, b.valueText, "start", 12);
            y += row;
        }
    }
    if (groups.empty()) s += text(8, 18, "none");
    return s + "</svg>";
}

std::string timelineChart(const Run& run, int width, const std::string& title) {
    const int left = 70, right = 16, lane = 22, gap = 10, top = 6;
    const int height = top + 3 * (lane + gap) + 26;
    // A run without a positive end is drawn as one second long, which keeps the division in `x`
    // defined.
    const double span = run.end > 0 ? run.end : 1.0;
    const double area = width - left - right;
    const auto x = [&](double t) { return left + area * std::clamp(t / span, 0.0, 1.0); };
    std::string s = open(width, height, title);
    const char* lanes[] = {"Scenes", "Levels", "Ads"};
    for (int i = 0; i < 3; ++i) {
        const double y = top + i * (lane + gap);
        s += text(left - 8, y + 15, lanes[i], "end", 12);
        s += rect(left, y + lane - 1, area, 1, colours::kGrid);
    }
    for (size_t i = 0; i < run.scenes.size(); ++i) {
        const Span& sc = run.scenes[i];
        // Neighbouring scenes alternate colours so that their border shows; the minimum width
        // keeps a very short scene visible.
        s += rect(x(sc.start), top, std::max(x(sc.end) - x(sc.start), 1.5), lane,
                  i % 2 ? colours::kSceneB : colours::kSceneA, sc.label);
    }
    for (const Span& l : run.levels) {
        const char* c = l.outcome == "won"      ? colours::kLevelWon
                        : l.outcome == "failed" ? colours::kLevelFailed
                                                : colours::kLevelUnfinished;
        s += rect(x(l.start), top + lane + gap, std::max(x(l.end) - x(l.start), 3.0), lane, c,
                  l.label + ": " + l.outcome);
    }
    for (const AdSpan& a : run.ads) {
        // An end before the start is taken as no end, and the ad is drawn up to the end of the
        // run.
        const double end = a.end >= a.start ? a.end : run.end;
        s += rect(x(a.start), top + 2 * (lane + gap), std::max(x(end) - x(a.start), 3.0), lane,
                  a.failed ? colours::kAdFailed : colours::kAdShown,
                  a.network + " " + a.format + (a.failed ? ": failed to show" : ": shown"));
    }
    // Ticks at a round step giving at most about six labels.
    const double raw = span / 6;
    // For a 100 s run, raw is 16.7 and magnitude 10; 1 gives 10, too small, and 2 gives 20, so
    // ticks fall at 0, 20, up to 100. The floor of 1e-3 keeps log10 away from zero.
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-3))));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    const double axis = top + 3 * (lane + gap);
    // The small tolerance keeps the last tick when repeated addition lands just past the span.
    for (double t = 0; t <= span + 1e-9; t += step) {
        s += rect(x(t), axis - 4, 1, 5, colours::kMutedText);
        // Whole-second steps drop the ".0", so 20.0 reads "20 s"; smaller steps keep their
        // decimal.
        s += text(x(t), axis + 14, num(t).substr(0, num(t).size() - (step >= 1 ? 2 : 0)) + " s", "middle", 12);
    }
    return s + "</svg>";
}

}  // namespace snipwell::report
