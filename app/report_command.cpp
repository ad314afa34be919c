/*
 * Builds one HTML page from one or more data folders and puts it in place in a single step.
 * Arguments are all validated first, then the figures of each folder are read in the order given,
 * the page is made as one string, written to a temporary file and renamed. Bad arguments return 2,
 * a failed write or rename returns 1.
 */
#include "app/report_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/report/report_page.h"
#include "platform/report/session_reader.h"

namespace snipwell {

int runReportCommand(int argc, char** argv) {
    CLI::App cli{"Writes a session report of the data folder(s) as one HTML page, folders side by side",
                 "snipwell report"};
    std::vector<std::string> dataDirs;
    std::string output = "report.html";
    cli.add_option("DATA_DIR", dataDirs, "the game's data folder(s)")->required();
    cli.add_option("-o,--output", output, "the page to write (default: report.html)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "snipwell report: " << e.what() << " (see --help)\n";
        return 2;
    }
    // All folders are tested before any is read, so one wrong name among several stops the command
    // with no page written.
    for (const std::string& dir : dataDirs) {
        if (dir.empty()) {
            std::cerr << "snipwell report: DATA_DIR: an empty path names no folder (see --help)\n";
            return 2;
        }
        std::error_code ec;
        // With the error_code overload a missing or unreadable path gives false instead of an
        // exception.
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "snipwell report: DATA_DIR: '" << dir << "' is not a folder\n";
            return 2;
        }
    }
    if (output.empty()) {
        std::cerr << "snipwell report: -o: an empty path names no file (see --help)\n";
        return 2;
    }
    std::vector<report::SessionFigures> folders;
    for (const std::string& dir : dataDirs) {
        folders.push_back(report::readSessionFigures(dir));
        // Problems are warnings: the folder keeps its place on the page and the exit code is not
        // affected.
        for (const std::string& problem : folders.back().problems)
            std::cerr << "snipwell report: " << dir << ": " << problem << "\n";
    }
    const std::string page = report::reportPage(folders);
    // Written beside the target and renamed over it, so a reader never sees half a page.
    const std::filesystem::path target = output;
    // The suffix keeps the staged file in the target's own folder, so the rename stays within one
    // file system: report.html is staged as report.html.tmp.
    const std::filesystem::path staged = target.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(staged, std::ios::binary | std::ios::trunc);
        out << page;
        // Pushes buffered data out now, so that a full disk shows up in the test below rather than
        // unnoticed at closing.
        out.flush();
        if (!out) {
            std::cerr << "snipwell report: '" << staged.string() << "' cannot be written\n";
            std::error_code ec;
            std::filesystem::remove(staged, ec);
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(staged, target, ec);
    if (ec) {
        std::cerr << "snipwell report: '" << target.string() << "' cannot be written (" << ec.message() << ")\n";
        // Reuses ec, which is fine only because its message has already been printed.
        std::filesystem::remove(staged, ec);
        return 1;
    }
    std::cout << "snipwell report: wrote " << target.string() << " (" << folders.size() << " folder"
              << (folders.size() == 1 ? "" : "s") << ")\n";
    return 0;
}

}  // namespace snipwell
