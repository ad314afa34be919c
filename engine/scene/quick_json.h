#pragma once
// A fast reader for the JSON of scene files and the asset manifest, on simdjson. It builds
// exactly the value the full parser would (same types, same numbers, the last of repeated keys
// winning); on any fault, and where the two could differ (numbers out of range), it returns false
// and the caller parses again with the full parser, whose message then describes the fault.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Parses `text` into `out`. False, with `out` unspecified, when the text is not plain valid
/// JSON or nests arrays and objects more than `maxDepth` levels deep.
bool quickParseJson(std::string_view text, int maxDepth, nlohmann::json& out);

}  // namespace engine
