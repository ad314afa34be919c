#pragma once
// `snipwell report DATA_DIR [DATA_DIR ...] [-o FILE]`: writes the session report of one or more
// data folders as one self-contained HTML page (default: report.html in the working folder).

namespace snipwell {

/// `argv[0]` is "report". Returns the process exit code.
int runReportCommand(int argc, char** argv);

}  // namespace snipwell
