/*
 * Shows the log in passes: each one opens the file afresh, seeks to the byte offset reached so far
 * and lets writeEventTable print the rest, then moves the offset on by what that returns. Without
 * --follow a single pass ends the command; with it, passes repeat every 250 ms until the process
 * is stopped. Bad arguments give exit code 2 and a missing log gives 1.
 */
#include "app/events_command.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "platform/event_log.h"
#include "platform/event_table.h"

namespace snipwell {

int runEventsCommand(int argc, char** argv) {
    CLI::App cli{"Prints the simulated services' event log (DATA_DIR/events.jsonl) as a table", "snipwell events"};
    EventTableOptions options;
    bool follow = false;
    std::string dataDir;
    cli.add_option("--service", options.service,
                   "only this service (admob, max, consent, analytics, remoteconfig, ...)");
    cli.add_flag("--follow", follow, "keep printing new lines as the game writes them (Ctrl-C ends)");
    cli.add_option("DATA_DIR", dataDir, "the game's data folder")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "snipwell events: " << e.what() << " (see --help)\n";
        return 2;
    }
    const std::filesystem::path file = EventLog::pathIn(dataDir);
    std::error_code ec;
    // Under --follow a missing log is no error: the loop below waits until the game creates it.
    if (!follow && !std::filesystem::is_regular_file(file, ec)) {
        std::cerr << "snipwell events: no event log at '" << file.string() << "'\n";
        return 1;
    }
    size_t offset = 0;
    // Cleared by the first pass over an existing file, so a long wait under --follow doesn't use
    // it up.
    bool header = true;
    for (;;) {
        if (std::filesystem::is_regular_file(file, ec)) {
            // A log started afresh (smaller than what was read) is read from its beginning.
            if (std::filesystem::file_size(file, ec) < offset) offset = 0;
            // Binary mode keeps stream positions equal to byte counts, which the offset relies on.
            std::ifstream in(file, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(offset));
            offset += writeEventTable(in, std::cout, options, header);
            header = false;
        }
        if (!follow) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace snipwell
