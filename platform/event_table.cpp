/*
 * Renders event log bytes as fixed-width text rows. The bytes go through EventLineSplitter, which
 * calls back with each complete line; eventTableRow parses that line with readEventRecord and lays
 * its fields out in columns, and the callback writes the row to the stream. An empty row means the
 * service filter left the line out, so nothing is written for it.
 */
#include "platform/event_table.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <vector>

#include "platform/event_record.h"

namespace snipwell {

namespace {

// Widens to `width` and adds one space, so neighbouring columns never touch. A longer value is not
// cut and pushes the rest of its row to the right. pad("?", 9) gives 10 characters.
std::string pad(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s + ' ';
}

std::string skippedRow(const std::string& why) {
    return pad("?", 9) + "(line skipped: " + why + ")";
}

}  // namespace

std::string eventTableHeader() {
    return pad("TIME", 9) + pad("SERVICE", 13) + pad("KIND", 9) + pad("EVENT", 44) + pad("OUTCOME", 28) + "PARAMETERS";
}

std::string eventTableRow(std::string_view jsonLine, const EventTableOptions& options) {
    EventRecord record;
    const EventLineResult read = readEventRecord(jsonLine, record);
    if (read.status != EventLineStatus::Read) {
        // A line that could not be read has no known service, so a filtered view leaves it out.
        if (!options.service.empty()) return "";
        if (read.status == EventLineStatus::Skipped) return skippedRow(read.why);
        return pad("?", 9) + "(unreadable line: " + std::string(jsonLine.substr(0, 60)) + ")";
    }
    const auto shown = [&](std::string_view key, const std::string& absent) { return record.text(key, absent); };
    const std::string service = shown("service", "?");
    if (!options.service.empty() && service != options.service) return "";
    std::string time = "-";
    if (const auto* t = record.field("time"); t && t->number) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", *t->number);
        time = buf;
    }
    std::string params;
    const auto add = [&](const EventField& f) {
        // Strictly greater: text of exactly the limit still takes the next field, so the cut below
        // sees that there was more and adds "...".
        if (params.size() > options.parametersWidth) return;  // cut below anyway
        params += (params.empty() ? "" : " ") + f.key + "=" + f.shown;
    };
    for (const auto& p : record.parameters) add(p);
    // Fields after the outcome (ByteBrew's "initialized") are worth seeing too.
    for (const auto& f : record.fields)
        if (f.key != "service" && f.key != "event" && f.key != "kind" && f.key != "time" && f.key != "parameters" &&
            f.key != "outcome")
            add(f);
    if (params.size() > options.parametersWidth) params = params.substr(0, options.parametersWidth) + "...";
    return pad(time, 9) + pad(service, 13) + pad(shown("kind", ""), 9) + pad(shown("event", "?"), 44) +
           pad(shown("outcome", ""), 28) + params;
}

// The callback holds `this`, so a copied reader would still write through the original one.
EventTableReader::EventTableReader(std::ostream& out, EventTableOptions options)
    : out_(out), options_(std::move(options)), lines_([this](std::string_view line, bool tooLong) {
          std::string row;
          if (tooLong) {
              if (options_.service.empty()) row = skippedRow(eventLineTooLong());
          } else {
              row = eventTableRow(line, options_);
          }
          if (!row.empty()) out_ << row << '\n';
      }) {}

size_t writeEventTable(std::istream& in, std::ostream& out, const EventTableOptions& options, bool header) {
    if (header) out << eventTableHeader() << '\n';
    EventTableReader reader(out, options);
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and ends the stream, yet its bytes still count, so
        // gcount decides here and not the stream state.
        if (in.gcount() <= 0) break;
        reader.feed(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
    }
    out.flush();
    return reader.consumed();
}

}  // namespace snipwell
