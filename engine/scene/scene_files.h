#pragma once
// Reading and parsing the files of a scene load.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses the text of scene file `fileName`; on failure `error` names the file and the place.
bool parseSceneText(std::string_view text, const std::string& fileName, nlohmann::json& doc, std::string& error);

/// Whether an "include" or import name stays inside the scenes folder (relative, no "..").
bool staysInScenesFolder(const std::string& rel);

/// One file read and parsed.
struct ParsedSceneFile {
    std::optional<std::string> readError;  ///< why it could not be read, if it could not
    bool parsed = false;
    nlohmann::json doc;
    std::string parseError;  ///< as parseSceneText words it
};

/// Reads and parses the file at `path`, named `path.string()` in messages.
ParsedSceneFile readSceneFile(const std::filesystem::path& path);

}  // namespace engine
