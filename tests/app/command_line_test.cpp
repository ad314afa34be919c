// The executable refuses numbers on its command line that would make a run endless or meaningless,
// with one clear line and exit code 2, before it touches anything; and a script that is no file
// stops the run with a message.

#include <gtest/gtest.h>

#include "engine/app/run_options.h"
#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

struct Refusal {
    const char* option;
    const char* value;
    const char* message;
};

// The value 1e400 is beyond the largest double, about 1.8e308, and is refused with the same words
// as nan and inf. The long --frames value is 2 to the power of 64, one more than a uint64_t holds,
// and gets a message of its own that names the limit.
const Refusal refusals[] = {
    {"--seconds", "nan", "snipwell: --seconds: expected a number of seconds >= 0, got 'nan' (see --help)"},
    {"--seconds", "inf", "snipwell: --seconds: expected a number of seconds >= 0, got 'inf' (see --help)"},
    {"--seconds", "1e400", "snipwell: --seconds: expected a number of seconds >= 0, got '1e400' (see --help)"},
    {"--seconds", "-1", "snipwell: --seconds: must not be negative, got '-1' (see --help)"},
    {"--seconds", "ten", "snipwell: --seconds: expected a number of seconds >= 0, got 'ten' (see --help)"},
    {"--frames", "-1", "snipwell: --frames: expected a whole number >= 0, got '-1' (see --help)"},
    {"--frames", "18446744073709551616",
     "snipwell: --frames: '18446744073709551616' is too large (at most 18446744073709551615) (see --help)"},
    {"--frames", "2.5", "snipwell: --frames: expected a whole number >= 0, got '2.5' (see --help)"},
    {"--seed", "-3", "snipwell: --seed: expected a whole number >= 0, got '-3' (see --help)"},
};

class CommandLineRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusal, ExitsWithCode2AndOneLine) {
    testing_support::TempDir data;
    // The data directory is a child "d" that does not exist yet, so finding it afterwards would
    // show that the run had already begun to write.
    const auto run = frontend_test::runSnipwell(
        {"--headless", "--data-dir", (data.path() / "d").string(), GetParam().option, GetParam().value});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // Compares the whole output, so an additional line fails the case just as a wrong message
    // does.
    EXPECT_EQ(run.output, std::string(GetParam().message) + "\n");
    EXPECT_FALSE(std::filesystem::exists(data.path() / "d")) << "refused before the run started";
}

// Makes one test from each row of the table, so a new refusal needs only a new row.
INSTANTIATE_TEST_SUITE_P(Numbers, CommandLineRefusal, ::testing::ValuesIn(refusals));

TEST(CommandLine, TheLargestCountAndPlainTimesAreAccepted) {
    std::string error;
    // The accepted side of the limit: this is the largest uint64_t, one below the --frames value
    // refused above.
    EXPECT_EQ(engine::parseCount("18446744073709551615", error), UINT64_MAX);
    EXPECT_EQ(engine::parseCount("0", error), 0u);
    EXPECT_EQ(engine::parseSeconds("2.5", error), 2.5);
    EXPECT_EQ(engine::parseSeconds("0", error), 0.0);
    // Empty text gives no value rather than 0, so it cannot pass for a real count or time of zero.
    EXPECT_EQ(engine::parseCount("", error), std::nullopt);
    EXPECT_EQ(engine::parseSeconds("", error), std::nullopt);
}

TEST(CommandLine, AScriptThatIsADirectoryStopsTheRunWithAMessage) {
    testing_support::TempDir data;
    // The data directory doubles as the script path, which gives a path that exists but is no
    // file.
    const auto run = frontend_test::runSnipwell(
        {"--headless", "--data-dir", data.path().string(), "--frames", "5", "--script", data.path().string()});
    // Exit code 1, not the 2 of a refused number: the option itself is well formed and the failure
    // comes from reading the script.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("error: cannot read input script '" + data.path().string() + "': is a directory, not a file"),
        std::string::npos)
        << run.output;
}

}  // namespace
