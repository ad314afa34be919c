#pragma once
// Reads a data folder the game left (events.jsonl, prefs.json, consent.json, remote_config.json,
// analytics_pending.jsonl) into the figures of a session report. The folder is only read: files
// are opened as the game opens them (regular files in the folder, within their size and nesting
// caps), and one that is missing or unreadable is named in `problems` while the rest stands.

#include <filesystem>

#include "platform/report/session_figures.h"

namespace snipwell::report {

SessionFigures readSessionFigures(const std::filesystem::path& dataDir);

}  // namespace snipwell::report
