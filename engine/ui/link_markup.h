#pragma once
// Inline links in a text: `Read our <link="privacy">Privacy Policy</link>.` The markup is removed
// from what is shown, and each link remembers which shown characters it covers. Malformed markup
// (an unclosed tag, a stray </link>, a nested link) is shown as written rather than guessed at.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LinkSpan {
    std::string name;
    size_t begin = 0;  ///< first covered character of the shown text, in code points
    size_t end = 0;    ///< one past the last
};

struct LinkMarkup {
    std::string visible;
    std::vector<LinkSpan> links;
};

/// Splits `markup` into the shown text and its links.
LinkMarkup parseLinkMarkup(std::string_view markup);

/// Number of UTF-8 code points in `text` (continuation bytes are not counted).
size_t codePointCount(std::string_view text);

}  // namespace engine
