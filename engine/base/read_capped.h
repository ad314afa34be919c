#pragma once
// The capped read loop under readFile() and the data folder's files.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// Reads `fd` from its current position to the end, expecting about `sizeHint` bytes; more than
/// `maxBytes` is refused ("larger than N bytes") without keeping more than one byte past the cap.
std::optional<std::string> readCapped(int fd, std::size_t sizeHint, std::size_t maxBytes, std::string& error);

}  // namespace engine
