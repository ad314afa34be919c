#pragma once
// A sandbox written back as the file --sandbox reads: every setting spelt out, so the file gives
// the services the same behaviour when it is loaded again (paths are written absolute).

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/sandbox/sandbox.h"

namespace snipwell {

nlohmann::ordered_json sandboxToJson(const Sandbox& sandbox);

/// Writes `sandbox` to `file` atomically; false with the reason in `error`.
bool saveSandbox(const std::filesystem::path& file, const Sandbox& sandbox, std::string& error);

}  // namespace snipwell
