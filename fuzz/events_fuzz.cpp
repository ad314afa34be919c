// Fuzzes the event-log viewer's reader: any bytes, given in pieces of any size, make the same
// table as given whole, consume exactly the complete lines, and never crash, hang or take more
// than the length of a line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/event_table.h"

namespace {

std::string table(std::string_view log, size_t piece, const snipwell::EventTableOptions& options, size_t& consumed) {
    std::ostringstream out;
    snipwell::EventTableReader reader(out, options);
    for (size_t at = 0; at < log.size(); at += piece) reader.feed(log.substr(at, piece));
    consumed = reader.consumed();
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the piece size and whether a service filter applies.
    const size_t piece = 1 + (data[0] & 0x7f);
    snipwell::EventTableOptions options;
    if (data[0] & 0x80) options.service = "admob";
    const std::string_view log(reinterpret_cast<const char*>(data + 1), size - 1);

    size_t wholeConsumed = 0, piecesConsumed = 0;
    const std::string whole = table(log, log.size() + 1, options, wholeConsumed);
    const std::string pieces = table(log, piece, options, piecesConsumed);
    if (whole != pieces || wholeConsumed != piecesConsumed) std::abort();
    const size_t lastNewline = log.rfind('\n');
    if (wholeConsumed != (lastNewline == std::string_view::npos ? 0 : lastNewline + 1)) std::abort();
    return 0;
}
