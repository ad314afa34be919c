#pragma once
// Where in a text a JSON parse error happened, as a person reads it, and a guard against JSON
// nested so deeply that code walking the parsed value would exhaust the stack.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// "line L, column C" of byte offset `byte` in `text` (both counted from 1).
std::string lineAndColumn(std::string_view text, size_t byte);

/// The byte offset of the first '[' or '{' that opens a level deeper than `maxDepth` (strings
/// skipped), or nothing. One pass over the text, without parsing it.
std::optional<size_t> firstTooDeep(std::string_view text, int maxDepth);

}  // namespace engine
