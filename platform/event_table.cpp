/*
 * Turns JSON log lines into fixed-width text rows. writeEventTable reads complete lines and passes
 * each to eventTableRow, which filters by service and formats the fields; an empty row means the
 * line is left out. Header and rows repeat the same column widths, so a change to one must be made
 * in both.
 */
#include "platform/event_table.h"

#include <cstdio>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

namespace snipwell {

namespace {

// Longer text is not cut but pushes later columns right; the extra space keeps neighbours apart
// even then.
std::string pad(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s + ' ';
}

std::string flat(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string eventTableHeader() {
    return pad("TIME", 9) + pad("SERVICE", 13) + pad("KIND", 9) + pad("EVENT", 44) + pad("OUTCOME", 28) + "PARAMETERS";
}

std::string eventTableRow(std::string_view jsonLine, const EventTableOptions& options) {
    const auto line = nlohmann::ordered_json::parse(jsonLine.begin(), jsonLine.end(), nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        // An unreadable line has no known service, so a filtered table leaves it out.
        if (!options.service.empty()) return "";
        return pad("?", 9) + "(unreadable line: " + std::string(jsonLine.substr(0, 60)) + ")";
    }
    const std::string service = line.contains("service") ? flat(line["service"]) : "?";
    if (!options.service.empty() && service != options.service) return "";
    std::string time = "-";
    if (line.contains("time") && line["time"].is_number()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", line["time"].get<double>());
        time = buf;
    }
    std::string params;
    if (line.contains("parameters") && line["parameters"].is_object())
        for (const auto& [k, v] : line["parameters"].items()) params += (params.empty() ? "" : " ") + k + "=" + flat(v);
    // Fields after the outcome (ByteBrew's "initialized") are worth seeing too.
    for (const auto& [k, v] : line.items())
        if (k != "service" && k != "event" && k != "kind" && k != "time" && k != "parameters" && k != "outcome")
            params += (params.empty() ? "" : " ") + k + "=" + flat(v);
    // The cut counts bytes before the dots: at a width of 100, 130 bytes become 100 plus "...".
    if (params.size() > options.parametersWidth) params = params.substr(0, options.parametersWidth) + "...";
    return pad(time, 9) + pad(service, 13) + pad(line.contains("kind") ? flat(line["kind"]) : "", 9) +
           pad(line.contains("event") ? flat(line["event"]) : "?", 44) +
           pad(line.contains("outcome") ? flat(line["outcome"]) : "", 28) + params;
}

size_t writeEventTable(std::istream& in, std::ostream& out, const EventTableOptions& options, bool header) {
    if (header) out << eventTableHeader() << '\n';
    size_t consumed = 0;
    std::string line;
    while (std::getline(in, line)) {
        // A last line without its newline is still being written: leave it for the next read.
        if (in.eof()) break;
        // The added 1 is the newline that getline removed. Blank and filtered lines count too, so
        // the total is a position to resume from: "abc\ndef" returns 4, and "def" is read again
        // once complete.
        consumed += line.size() + 1;
        if (line.empty()) continue;
        const std::string row = eventTableRow(line, options);
        if (!row.empty()) out << row << '\n';
    }
    out.flush();
    return consumed;
}

}  // namespace snipwell
