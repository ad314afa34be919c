/*
 * Splits marked-up text into shown text and link spans in one pass from left to right. At each
 * position either a whole well-formed link is consumed or a single byte is copied, so malformed
 * markup comes through unchanged. "Read our <link="privacy">Privacy Policy</link>." gives one span
 * from 9 to 23.
 */
#include "engine/ui/link_markup.h"

namespace engine {

size_t codePointCount(std::string_view text) {
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
    return n;
}

LinkMarkup parseLinkMarkup(std::string_view markup) {
    static constexpr std::string_view kOpen = "<link=\"";
    static constexpr std::string_view kClose = "</link>";
    LinkMarkup out;
    size_t shown = 0;  // code points written to out.visible
    size_t i = 0;
    while (i < markup.size()) {
        // A well-formed link: <link="name">label</link> with no tag inside the label.
        if (markup.substr(i, kOpen.size()) == kOpen) {
            const size_t nameEnd = markup.find("\">", i + kOpen.size());
            if (nameEnd != std::string_view::npos) {
                const size_t labelBegin = nameEnd + 2;
                const size_t closeAt = markup.find(kClose, labelBegin);
                const size_t nextOpen = markup.find(kOpen, labelBegin);
                const std::string_view name = markup.substr(i + kOpen.size(), nameEnd - i - kOpen.size());
                // An opener before the closing tag means nesting: the outer opener is then copied
                // as text and the inner link is parsed by itself. A quote in the name means the
                // search for its end ran past a malformed opener.
                if (closeAt != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > closeAt) &&
                    name.find('"') == std::string_view::npos) {
                    const std::string_view label = markup.substr(labelBegin, closeAt - labelBegin);
                    const size_t length = codePointCount(label);
                    out.links.push_back({std::string(name), shown, shown + length});
                    out.visible += label;
                    shown += length;
                    i = closeAt + kClose.size();
                    continue;
                }
            }
        }
        out.visible += markup[i];
        // Bytes are copied singly, but only the first byte of a character advances the count,
        // which keeps spans in code points.
        if ((static_cast<unsigned char>(markup[i]) & 0xC0u) != 0x80u) ++shown;
        ++i;
    }
    return out;
}

}  // namespace engine
