/*
 * Escapes text for HTML in one pass from front to back, with utf8Length deciding at each ordinary
 * character how many bytes may be copied unchanged.
 */
#include "platform/report/html_text.h"

namespace snipwell::report {

namespace {

/// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    // The lead byte's high bits give the length: 0xC3 starts two bytes. A stray continuation byte
    // gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Keeps the reads below inside `s` when a sequence is cut short.
    if (n == 0 || n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                                  // overlong
    if (n == 3 && c == 0xE0 && b(1) < 0xA0) return 0;                  // overlong
    if (n == 3 && c == 0xED && b(1) >= 0xA0) return 0;                 // surrogate
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && b(1) < 0x90))) return 0;  // beyond U+10FFFF, overlong
    if (n == 4 && c == 0xF4 && b(1) >= 0x90) return 0;
    return n;
}

}  // namespace

// Call it once per value: escaping again turns "&amp;" into "&amp;amp;".
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const char c = text[0];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default: {
                const size_t n = utf8Length(text);
                if (n == 0) {
                    out += "\xEF\xBF\xBD";
                    // Only one byte is dropped, so valid text right after a broken sequence
                    // survives: E2 82 41 gives two U+FFFD and then "A".
                    text.remove_prefix(1);
                    continue;
                }
                // Control characters other than tab and newline have no place in the page.
                const auto u = static_cast<unsigned char>(c);
                if (n == 1 && u < 0x20 && c != '\t' && c != '\n')
                    out += "\xEF\xBF\xBD";
                else
                    out.append(text.substr(0, n));
                text.remove_prefix(n);
                // Goes on with the while loop, skipping the one-byte step below, as the whole
                // sequence is already consumed.
                continue;
            }
        }
        text.remove_prefix(1);
    }
    return out;
}

}  // namespace snipwell::report
