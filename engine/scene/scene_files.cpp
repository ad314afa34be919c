#include "engine/scene/scene_files.h"

#include "engine/base/read_file.h"
#include "engine/reflect/json_position.h"
#include "engine/scene/quick_json.h"
#include "engine/scene/scene_limits.h"

namespace engine {

using nlohmann::json;

bool parseSceneText(std::string_view text, const std::string& fileName, json& doc, std::string& error) {
    constexpr int kDepth = scene_limits::kJsonDepth;
    if (quickParseJson(text, kDepth, doc)) return true;
    // Not plain valid JSON: the full parser's passes find the fault and say where.
    doc = nullptr;
    // Deeper values would be walked recursively later (copied, read into fields, destroyed).
    if (const auto at = firstTooDeep(text, kDepth)) {
        error = "scene '" + fileName + "': nested more than " + std::to_string(kDepth) + " levels deep at " +
                lineAndColumn(text, *at);
        return false;
    }
    try {
        doc = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        error = "scene '" + fileName + "': malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    } catch (const json::exception& e) {  // e.g. a number too large for any type
        error = "scene '" + fileName + "': malformed JSON: " + e.what();
    }
    return false;
}

bool staysInScenesFolder(const std::string& rel) {
    const std::filesystem::path relPath(rel);
    if (rel.empty() || relPath.is_absolute() || rel.front() == '/' || rel.find('\\') != std::string::npos) return false;
    for (const auto& part : relPath)
        if (part == "..") return false;
    return true;
}

ParsedSceneFile readSceneFile(const std::filesystem::path& path) {
    ParsedSceneFile file;
    std::string error;
    std::optional<std::string> text = readFile(path, scene_limits::kFileBytes, error);
    if (!text) {
        file.readError = std::move(error);
        return file;
    }
    file.parsed = parseSceneText(*text, path.string(), file.doc, file.parseError);
    return file;
}

}  // namespace engine
