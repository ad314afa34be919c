#pragma once
// A settings file of the simulated services (the sandbox, a remote-configuration template): read
// whole, then parsed, with every problem named after the file.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/read_file.h"

namespace snipwell {

/// Reads `file` (at most engine::file_limits::kConfig bytes) and returns `parse(text, problems)`;
/// each problem goes to `errors` as "<file>: <problem>". An unreadable file is one such error and
/// gives T{}.
template <class T, class Parse>
T loadConfigFile(const std::filesystem::path& file, std::vector<std::string>& errors, Parse parse) {
    std::string error;
    const auto text = engine::readFile(file, engine::file_limits::kConfig, error);
    if (!text) {
        errors.push_back(file.string() + ": " + error);
        return {};
    }
    std::vector<std::string> found;
    T result = parse(*text, found);
    for (auto& e : found) errors.push_back(file.string() + ": " + e);
    return result;
}

}  // namespace snipwell
