// The executable with the simulated services on its command line: a sandbox with a bad field is
// reported and the run goes on, --offline reaches the device services, and `snipwell events`
// prints the log as a table, filtered by service.

#include <fstream>

#include <gtest/gtest.h>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

TEST(SandboxRun, ABadFieldIsNamedTheRunGoesOnAndEventsPrintsTheLog) {
    testing_support::TempDir data;
    const auto sandbox = data.path() / "sandbox.json";
    std::ofstream(sandbox) << R"({"bytebrew": {"initLatency": 0.1}, "admob": {"fillRate": 2}})";
    // A later launch, long enough for the layer to start ByteBrew after the splash and the remote values.
    std::ofstream(data.path() / "prefs.json") << R"({"TermsShown": 1})";
    const auto run = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--seconds", "6",
                                                 "--sandbox", sandbox.string(), "--offline"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("admob.fillRate: expected a number from 0 to 1"), std::string::npos) << run.output;

    const auto table = frontend_test::runSnipwell({"events", "--service", "bytebrew", data.path().string()});
    EXPECT_EQ(table.exitCode, 0) << table.output;
    EXPECT_NE(table.output.find("TIME"), std::string::npos);
    EXPECT_NE(table.output.find("bytebrew      callback  InitializationFinished"), std::string::npos) << table.output;

    const auto none = frontend_test::runSnipwell({"events", (data.path() / "missing").string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.output.find("no event log"), std::string::npos);
}

TEST(SandboxRun, AMissingSandboxFileIsABadArgument) {
    testing_support::TempDir data;
    const auto run = frontend_test::runSnipwell(
        {"--headless", "--data-dir", data.path().string(), "--seconds", "0.1", "--sandbox", "/nonexistent.json"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // One line, naming the option and the file, before anything runs.
    EXPECT_EQ(run.output, "snipwell: --sandbox: File does not exist: /nonexistent.json (see --help)\n");
}

}  // namespace
