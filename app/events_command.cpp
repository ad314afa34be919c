/*
 * Prints the event log as a table, once or as a repeating poll. A pass opens the file anew, reads
 * from the saved offset to the end in chunks, feeds them to a table reader and moves the offset on
 * by what that reader consumed. Without --follow the first pass decides the exit code: 0 after
 * printing, 1 if the log could not be opened. With --follow the loop has no exit of its own and
 * sleeps between passes.
 */
#include "app/events_command.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/prefs/data_file.h"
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
    if (dataDir.empty()) {
        std::cerr << "snipwell events: DATA_DIR: an empty path names no folder (see --help)\n";
        return 2;
    }
    const std::filesystem::path file = EventLog::pathIn(dataDir);
    size_t offset = 0;
    bool header = true;
    // The last open failure seen while following, kept so that the same message is not printed
    // again four times a second.
    std::string reported;
    for (;;) {
        std::string error;
        const engine::DataFile log = engine::DataFile::open(file, engine::DataFile::Mode::Read, error);
        if (!log.isOpen()) {
            const std::string why = error == "no such file" ? "no event log at '" + file.string() + "'"
                                                            : "'" + file.string() + "' cannot be read (" + error + ")";
            if (!follow) {
                std::cerr << "snipwell events: " << why << "\n";
                return 1;
            }
            // While following, a log that does not exist yet is waited for in silence. Other
            // failures are printed when they first appear or change.
            if (why != reported && error != "no such file") std::cerr << "snipwell events: " << why << "\n";
            reported = why;
        } else {
            // After a successful open, a later failure counts as new and is printed even if its
            // text is the same as before.
            reported.clear();
            // A log started afresh (smaller than what was read) is read from its beginning.
            if (log.size() < offset) offset = 0;
            if (header) std::cout << eventTableHeader() << '\n';
            header = false;
            EventTableReader reader(std::cout, options);
            std::vector<char> chunk(64 * 1024);
            for (off_t at = static_cast<off_t>(offset);;) {
                const ssize_t n = ::pread(log.fd(), chunk.data(), chunk.size(), at);
                // An interrupted read is repeated at the same position, since at has not moved.
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                reader.feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
                at += n;
            }
            // Flushed on each pass so that followed output also reaches a pipe promptly.
            std::cout.flush();
            // Advances by what the reader consumed, not by what was read: if 100 bytes were fed
            // and 80 consumed, the next pass starts 80 further on and feeds the other 20 again.
            offset += reader.consumed();
        }
        if (!follow) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace snipwell
