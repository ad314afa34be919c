#pragma once
// `snipwell events [--service S] [--follow] DATA_DIR`: prints DATA_DIR/events.jsonl as a table.

namespace snipwell {

/// `argv[0]` is "events". Returns the process exit code.
int runEventsCommand(int argc, char** argv);

}  // namespace snipwell
