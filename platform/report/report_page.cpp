/*
 * Turns figures already gathered from one or more data folders into a single HTML string.
 * reportPage writes the head and the summary table, then hands one builder per section to columns,
 * which calls it for each folder with that folder's index. The index travels on to figure and
 * count, where it becomes the first part of a cell's data-figure name, so the order of the folders
 * vector decides the names found in the page. No state is kept between calls, and text taken from
 * the data goes through e wherever it is written straight into markup here.
 */
#include "platform/report/report_page.h"

#include <cstdio>
#include <ctime>
#include <functional>

#include "platform/report/chart_colours.h"
#include "platform/report/html_text.h"
#include "platform/report/svg_chart.h"

namespace snipwell::report {

namespace {

// Passed to the chart functions whatever the number of folders. When a column is narrower than its
// content, .col scrolls sideways instead of the grid growing.
constexpr int kChartWidth = 560;

// Copied unescaped into the page's style element, so it must not contain a closing style tag. The
// class names are a contract with the builders below: n right-aligns figures, key is a legend
// swatch, and min-width 0 on col lets a grid column shrink below the width of its tables.
const char* kStyle = R"(
body { margin: 24px; font-family: "DejaVu Sans", sans-serif; font-size: 15px; line-height: 1.45;
       color: #1d2733; background: #ffffff; }
h1 { font-size: 26px; margin: 0 0 4px; }
h2 { font-size: 20px; margin: 28px 0 10px; border-bottom: 2px solid #d5dbe3; padding-bottom: 4px; }
h3 { font-size: 16px; margin: 14px 0 6px; }
.cols { display: grid; gap: 24px; }
.col { min-width: 0; overflow-x: auto; }
table { border-collapse: collapse; margin: 6px 0 12px; font-size: 14px; }
th, td { border: 1px solid #d5dbe3; padding: 3px 8px; text-align: left; vertical-align: top; }
th { background: #eef2f7; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
.muted { color: #4a5563; }
.problem { color: #8e1b1b; }
.key { display: inline-block; width: 12px; height: 12px; margin: 0 4px 0 10px; vertical-align: -1px; }
svg.chart { display: block; margin: 4px 0 8px; }
)";

// Serves element text and attribute values alike, so escapeHtml has to cover quotes as well as
// angle brackets and ampersands.
std::string e(const std::string& s) {
    return escapeHtml(s);
}

// Four decimals for reading only: an amount of 0.0000125 comes out as 0.0000. Cells that show
// money therefore also carry exact(v) as their data-value.
std::string money(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Up to ten significant digits, with an exponent for small amounts: 0.0000125 gives 1.25e-05,
// where money would show zero.
std::string exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// One decimal with the unit attached, so 12.34 becomes "12.3 s".
std::string seconds(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", v);
    return buf;
}

/// A table cell holding a figure.
std::string figure(size_t folder, const std::string& name, const std::string& shown, const std::string& value = "") {
    // The name is prefixed with the folder index, so folder 1 and name "runs" give data-figure
    // "1/runs". The data-value attribute is left out when no value is passed; the shown text is
    // then the only form of the figure.
    return "<td class=\"n\" data-figure=\"" + e(std::to_string(folder) + "/" + name) + "\"" +
           (value.empty() ? "" : " data-value=\"" + e(value) + "\"") + ">" + e(shown) + "</td>";
}
// Whole numbers are shown in full, so these cells need no separate data-value.
std::string count(size_t folder, const std::string& name, uint64_t n) {
    return figure(folder, name, std::to_string(n));
}

// The label is escaped but the colour is not, so pass only constants such as those in colours.
std::string key(const char* colour, const std::string& label) {
    return "<span class=\"key\" style=\"background:" + std::string(colour) + "\"></span>" + e(label);
}

/// One column per folder, each written by `column`.
std::string columns(const std::vector<SessionFigures>& folders,
                    const std::function<std::string(size_t, const SessionFigures&)>& column) {
    // minmax(0, 1fr) gives the folders equal widths; with a plain 1fr a wide table could push its
    // column beyond its share.
    std::string s = "<div class=\"cols\" style=\"grid-template-columns: repeat(" + std::to_string(folders.size()) +
                    ", minmax(0, 1fr))\">";
    // The position i, not the folder's name, is what the builder receives for data-figure, so two
    // folders with the same name still get distinct figure names.
    for (size_t i = 0; i < folders.size(); ++i)
        s += "<div class=\"col\"><h3>" + e(folders[i].folder) + "</h3>" + column(i, folders[i]) + "</div>";
    return s + "</div>";
}

// One table for all folders, a row per figure and a column per folder, which is why it does not go
// through columns. To add a figure, add an entry to rows; its cell function must return a complete
// table cell.
std::string summary(const std::vector<SessionFigures>& folders) {
    struct Row {
        const char* label;
        const char* name;
        std::function<std::string(size_t, const SessionFigures&)> cell;
    };
    // Adds one step over all networks and formats. Banners and MRecs are included, so "Ads shown"
    // can be higher than the number of full-screen ads in the timeline.
    const auto total = [](const SessionFigures& f, AdStep step) {
        uint64_t n = 0;
        for (const auto& [network, formats] : f.funnel)
            for (const auto& [format, row] : formats) n += row.count(step);
        return n;
    };
    // The ad rows capture total by reference. That holds because rows is used only inside this
    // function, while total is still alive.
    const std::vector<Row> rows = {
        {"Runs in the event log", "runs",
         [](size_t i, const SessionFigures& f) { return count(i, "runs", f.runs.size()); }},
        {"Session number (prefs)", "sessionNumber",
         [](size_t i, const SessionFigures& f) {
             // A stored session number of 0 is shown as "0"; "none" means that no number was
             // found.
             return figure(i, "sessionNumber", f.sessionNumber ? std::to_string(*f.sessionNumber) : "none");
         }},
        {"Scene loads", "scenes",
         [](size_t i, const SessionFigures& f) {
             uint64_t n = 0;
             for (const Run& r : f.runs) n += r.scenes.size();
             return count(i, "scenes", n);
         }},
        {"Event-log records", "records",
         [](size_t i, const SessionFigures& f) { return count(i, "records", f.records); }},
        {"Lines unreadable / skipped", "badLines",
         [](size_t i, const SessionFigures& f) {
             // Two figures share this cell: 3 unreadable and 1 skipped line read as "3 / 1", and a
             // program taking them out of the page has to split the text.
             return figure(i, "badLines", std::to_string(f.unreadable) + " / " + std::to_string(f.skipped));
         }},
        {"Levels started", "levels/started",
         [](size_t i, const SessionFigures& f) { return count(i, "levels/started", f.levelsStarted); }},
        {"Levels won", "levels/won",
         [](size_t i, const SessionFigures& f) { return count(i, "levels/won", f.levelsWon); }},
        {"Levels failed", "levels/failed",
         [](size_t i, const SessionFigures& f) { return count(i, "levels/failed", f.levelsFailed); }},
        {"Ads requested", "ads/requested",
         [&](size_t i, const SessionFigures& f) { return count(i, "ads/requested", total(f, AdStep::Requested)); }},
        {"Ads shown", "ads/shown",
         [&](size_t i, const SessionFigures& f) { return count(i, "ads/shown", total(f, AdStep::Shown)); }},
        {"Ad failures (load + show)", "ads/failed",
         [&](size_t i, const SessionFigures& f) {
             return count(i, "ads/failed", total(f, AdStep::LoadFailed) + total(f, AdStep::ShowFailed));
         }},
        {"Revenue (USD)", "revenue/total",
         [](size_t i, const SessionFigures& f) {
             // The rounded amount is for the reader, and exact supplies the data-value to compare
             // or add up.
             return figure(i, "revenue/total", money(f.revenue.total), exact(f.revenue.total));
         }},
        {"Consent stored", "consent/status",
         [](size_t i, const SessionFigures& f) {
             return figure(i, "consent/status", f.consent.storedStatus.empty() ? "none" : f.consent.storedStatus);
         }},
        {"Remote values in force", "remote/active",
         [](size_t i, const SessionFigures& f) { return count(i, "remote/active", f.remoteConfig.active.size()); }},
        {"Analytics events uploaded / pending", "analytics/uploaded",
         [](size_t i, const SessionFigures& f) {
             return figure(i, "analytics/uploaded",
                           std::to_string(f.uploadedEvents) + " / " + std::to_string(f.pendingEvents));
         }},
    };
    std::string s = "<table><tr><th>Figure</th>";
    for (const SessionFigures& f : folders) s += "<th>" + e(f.folder) + "</th>";
    s += "</tr>";
    // The header cells and the row cells both follow the order of folders, which keeps each cell
    // under its own folder.
    for (const Row& r : rows) {
        s += "<tr><th>" + e(r.label) + "</th>";
        for (size_t i = 0; i < folders.size(); ++i) s += r.cell(i, folders[i]);
        s += "</tr>";
    }
    s += "</table>";
    // Problems go below the table, each prefixed with its folder, because they explain why some
    // figures above may be missing or zero.
    for (size_t i = 0; i < folders.size(); ++i)
        for (const std::string& p : folders[i].problems)
            s += "<p class=\"problem\">" + e(folders[i].folder) + ": " + e(p) + "</p>";
    return s;
}

// The folder index is unnamed because the cells written here carry no data-figure name.
std::string timeline(size_t, const SessionFigures& f) {
    std::string s = "<p>" + key(colours::kSceneA, "scene") + key(colours::kLevelWon, "level won") +
                    key(colours::kLevelFailed, "level failed") + key(colours::kLevelUnfinished, "level unfinished") +
                    key(colours::kAdShown, "full-screen ad") + key(colours::kAdFailed, "ad failed to show") + "</p>";
    if (f.runs.empty()) return s + "<p class=\"muted\">No records.</p>";
    // Runs are numbered from 1 in headings and chart titles, although r counts from 0.
    for (size_t r = 0; r < f.runs.size(); ++r) {
        const Run& run = f.runs[r];
        s += "<h3>Run " + std::to_string(r + 1) + " (" + seconds(run.end) + ")</h3>";
        s += timelineChart(run, kChartWidth, "Timeline of run " + std::to_string(r + 1));
        s += "<table><tr><th>At</th><th>Scene</th><th>Levels and ads</th></tr>";
        for (size_t i = 0; i < run.scenes.size(); ++i) {
            const Span& sc = run.scenes[i];
            std::string during;
            // A level is listed under the scene in which it started, even if it ended in a later
            // one. The range includes the scene's start but not its end: with scenes at 0 to 10
            // and 10 to 30, a level started at 10 belongs to the second only. The last scene has
            // no upper limit, or a level started at exactly 30, the end of the run, would be
            // dropped.
            for (const Span& l : run.levels)
                if (l.start >= sc.start && (l.start < sc.end || i + 1 == run.scenes.size()))
                    during += (during.empty() ? "" : "; ") + l.label + " " + l.outcome + " (" +
                              seconds(l.end - l.start) + ")";
            // Ads follow the same rule as levels, but only their numbers are listed. The
            // conditional picks which of the two counters to increment, so a failed show is not
            // also counted as an ad.
            size_t ads = 0, failed = 0;
            for (const AdSpan& a : run.ads)
                if (a.start >= sc.start && (a.start < sc.end || i + 1 == run.scenes.size()))
                    ++(a.failed ? failed : ads);
            if (ads) during += (during.empty() ? "" : "; ") + std::to_string(ads) + " full-screen ad(s)";
            if (failed) during += (during.empty() ? "" : "; ") + std::to_string(failed) + " failed to show";
            s += "<tr><td class=\"n\">" + seconds(sc.start) + "</td><td>" + e(sc.label) + "</td><td>" + e(during) +
                 "</td></tr>";
        }
        // The loop above writes no rows for a run without scenes, so this one stands in for them.
        if (run.scenes.empty()) s += "<tr><td colspan=\"3\" class=\"muted\">No scene loads recorded.</td></tr>";
        s += "</table>";
    }
    return s;
}

std::string funnel(size_t i, const SessionFigures& f) {
    std::string s = "<p>";
    // Paid is the last step and gets no bar, so the legend stops one short of kAdSteps.
    for (size_t k = 0; k < kAdSteps - 1; ++k) s += key(colours::kSteps[k], adStepName(static_cast<AdStep>(k)));
    s += "</p>";
    // Steps down, one table per network with a column per format: narrow enough to sit beside
    // another folder's.
    std::vector<BarGroup> groups;
    // Both are filled in the same pass over the funnel as the chart's groups, but added to the
    // page only after the chart.
    std::string tables, errors;
    for (const auto& [network, formats] : f.funnel) {
        std::string head = "<tr><th>" + e(network) + "</th>";
        // One unfinished row per step is kept open at once. Formats are walked in the outer loop
        // while HTML wants whole rows, so each format appends one cell to every row, and the rows
        // are closed after the last format.
        std::vector<std::string> rows(kAdSteps);
        for (size_t k = 0; k < kAdSteps; ++k)
            rows[k] = "<tr><th>" + std::string(adStepName(static_cast<AdStep>(k))) + "</th>";
        for (const auto& [format, row] : formats) {
            BarGroup g{network + " " + format, {}};
            head += "<th>" + e(format) + "</th>";
            for (size_t k = 0; k < kAdSteps; ++k) {
                const auto step = static_cast<AdStep>(k);
                rows[k] += count(i, "funnel/" + network + "/" + format + "/" + adStepName(step), row.count(step));
                // Payments are counted in the table but not drawn, which matches the legend and
                // keeps kSteps from being indexed with Paid.
                if (step != AdStep::Paid)
                    g.bars.push_back({adStepName(step), static_cast<double>(row.count(step)),
                                      std::to_string(row.count(step)), colours::kSteps[k]});
            }
            groups.push_back(std::move(g));
            // The code and message form one key here, as in FunnelRow, and that whole text ends up
            // in the figure's name.
            for (const auto& [error, n] : row.errors)
                errors += "<tr><td>" + e(network) + "</td><td>" + e(format) + "</td><td>" + e(error) + "</td>" +
                          count(i, "errors/" + network + "/" + format + "/" + error, n) + "</tr>";
        }
        tables += "<table>" + head + "</tr>";
        for (const std::string& r : rows) tables += r + "</tr>";
        tables += "</table>";
    }
    if (f.funnel.empty()) return s + "<p class=\"muted\">No ad requests.</p>";
    s += groupedBars(groups, kChartWidth, "Ad funnel per network and format");
    s += tables;
    s += "<h3>Failures by error code</h3>";
    s += errors.empty()
             ? "<p class=\"muted\">None.</p>"
             : "<table><tr><th>Network</th><th>Format</th><th>Error</th><th>Count</th></tr>" + errors + "</table>";
    std::string faults;
    for (const auto& [service, outcomes] : f.faults)
        for (const auto& [outcome, n] : outcomes)
            faults += "<tr><td>" + e(service) + "</td><td>" + e(outcome) + "</td>" +
                      count(i, "faults/" + service + "/" + outcome, n) + "</tr>";
    // Unlike the error codes, which say "None.", this section is left out altogether when nothing
    // was changed.
    if (!faults.empty())
        s += "<h3>Callbacks the sandbox changed</h3><table><tr><th>Service</th><th>Outcome</th><th>Count</th></tr>" +
             faults + "</table>";
    return s;
}

// The title is what the reader sees and name is the part used in data-figure: name "network" and
// label "AdMob" give "revenue/network/AdMob". Bars and table rows come from the same walk over the
// map, so both are in label order.
std::string revenueBlock(size_t i, const std::string& title, const std::string& name,
                         const std::map<std::string, double>& values) {
    std::vector<Bar> bars;
    std::string table = "<table><tr><th>" + e(title) + "</th><th>USD</th></tr>";
    for (const auto& [label, v] : values) {
        bars.push_back({label, v, money(v), colours::kRevenue});
        table +=
            "<tr><td>" + e(label) + "</td>" + figure(i, "revenue/" + name + "/" + label, money(v), exact(v)) + "</tr>";
    }
    return "<h3>By " + e(title) + "</h3>" + horizontalBars(bars, kChartWidth, "Revenue by " + title) + table +
           "</table>";
}

// The total is the sum of what the networks paid. The placement block comes from a different
// source, the game's own reports, so its amounts need not add up to that total.
std::string revenue(size_t i, const SessionFigures& f) {
    return "<p>Total: " + money(f.revenue.total) + " USD, as the networks paid it; by placement as the game " +
           "reported it (AdPaid).</p>" + revenueBlock(i, "network", "network", f.revenue.byNetwork) +
           revenueBlock(i, "format", "format", f.revenue.byFormat) +
           revenueBlock(i, "placement", "placement", f.revenue.byPlacement);
}

// An ordered list, because the sequence of the service's answers is part of what is shown.
std::string steps(const std::vector<std::string>& list) {
    if (list.empty()) return "<p class=\"muted\">No calls.</p>";
    std::string s = "<ol>";
    for (const std::string& step : list) s += "<li>" + e(step) + "</li>";
    return s + "</ol>";
}

// Takes milliseconds since 1970 and drops the fraction of a second: 86400000 becomes 86400 and
// prints as 1970-01-02 00:00:00 UTC. gmtime_r returns null when the year does not fit into tm,
// which gives "?".
std::string utc(double ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return "?";
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

std::string settings(size_t i, const SessionFigures& f) {
    // declined has three states: true and false are both spelled out, and a missing value adds
    // nothing after the status.
    std::string s =
        "<h3>Consent</h3><p>Stored: " +
        (f.consent.storedStatus.empty() ? std::string("nothing (consent.json is absent)") : e(f.consent.storedStatus)) +
        (f.consent.declined ? std::string(*f.consent.declined ? ", declined" : ", not declined") : "") + "</p>" +
        steps(f.consent.steps);
    s += "<h3>Remote config</h3>" + steps(f.remoteConfig.steps);
    if (f.remoteConfig.fetchTime) s += "<p>Fetched at " + utc(*f.remoteConfig.fetchTime) + ".</p>";
    if (f.remoteConfig.active.empty()) {
        s += "<p>No activated values: the game's in-app defaults are in force.</p>";
    } else {
        s += "<table><tr><th>Key in force</th><th>Value</th></tr>";
        // The cell is written by hand because figure would give it class n and right-align what
        // may be long text. The attribute keeps the same index-first form, so key k in folder 0 is
        // "0/remote/k".
        for (const auto& [k, v] : f.remoteConfig.active)
            s += "<tr><td>" + e(k) + "</td><td data-figure=\"" + e(std::to_string(i) + "/remote/" + k) + "\">" + e(v) +
                 "</td></tr>";
        s += "</table>";
    }
    return s;
}

std::string analytics(size_t i, const SessionFigures& f) {
    std::string s = "<p>Firebase events uploaded: " + std::to_string(f.uploadedEvents) +
                    "; waiting in analytics_pending.jsonl: " + std::to_string(f.pendingEvents) + ".</p>";
    std::vector<Bar> bars;
    std::string table = "<table><tr><th>Service</th><th>Event</th><th>Outcome</th><th>Count</th></tr>";
    for (const AnalyticsRow& r : f.analytics) {
        table += "<tr><td>" + e(r.service) + "</td><td>" + e(r.name) + "</td><td>" + e(r.outcome) + "</td>" +
                 count(i, "analytics/" + r.service + "/" + r.name + "/" + r.outcome, r.count) + "</tr>";
        // Only the rows of the "analytics" service are drawn, as the chart's title speaks of
        // Firebase events; the table lists the other services too.
        if (r.service == "analytics")
            bars.push_back({r.name, static_cast<double>(r.count), std::to_string(r.count), colours::kSteps[0]});
    }
    // The paragraph with the uploaded and pending counts is kept even then, since those numbers do
    // not come from the rows.
    if (f.analytics.empty()) return s + "<p class=\"muted\">Nothing was sent.</p>";
    return s + horizontalBars(bars, kChartWidth, "Firebase events by name") + table + "</table>";
}

}  // namespace

std::string reportPage(const std::vector<SessionFigures>& folders) {
    // The policy forbids scripts and fetches. 'unsafe-inline' is needed for the style element and
    // for the style attributes written by key and columns. A policy in a meta tag governs only
    // what follows it, so it stays ahead of the style.
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
        "'unsafe-inline'; img-src data:\">"
        "<title>Snipwell session report</title><style>";
    s += kStyle;
    s += "</style></head><body><h1>Snipwell session report</h1><p class=\"muted\">";
    for (size_t i = 0; i < folders.size(); ++i) s += (i ? ", " : "") + e(folders[i].folder);
    s += "</p>";
    s += "<h2>Summary</h2>" + summary(folders);
    // From here on each section is a builder with the signature columns expects: folder index and
    // figures in, HTML out.
    s += "<h2>Timeline</h2>" + columns(folders, timeline);
    s += "<h2>Ad funnel</h2>" + columns(folders, funnel);
    s += "<h2>Revenue</h2>" + columns(folders, revenue);
    s += "<h2>Consent and remote config</h2>" + columns(folders, settings);
    s += "<h2>What the analytics services received</h2>" + columns(folders, analytics);
    return s + "</body></html>\n";
}

}  // namespace snipwell::report
