#pragma once
// Text from a data folder (outside input) made safe to place in an HTML page, as element text or
// as a quoted attribute value: markup characters become entities and bytes that are not UTF-8
// become U+FFFD, so no value can open a tag, end an attribute or break the page's encoding.

#include <string>
#include <string_view>

namespace snipwell::report {

std::string escapeHtml(std::string_view text);

}  // namespace snipwell::report
