#pragma once
// Where in a text a JSON parse error happened, as a person reads it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// "line L, column C" of byte offset `byte` in `text` (both counted from 1).
std::string lineAndColumn(std::string_view text, size_t byte);

}  // namespace engine
