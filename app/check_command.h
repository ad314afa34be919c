#pragma once
// `snipwell check [--assets DIR]`: loads every scene of the build order and builds every lazily
// included file; exits 1 with each failure's one-line message, 0 when all is well.

namespace snipwell {

/// `argv[0]` is "check". Returns the process exit code.
int runCheckCommand(int argc, char** argv);

}  // namespace snipwell
