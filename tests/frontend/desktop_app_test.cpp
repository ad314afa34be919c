/*
 * Checks which links the desktop app agrees to open and how it passes them to an outside program.
 * The table tests call the link rules directly. The fixture's tests give DesktopApp the path of a
 * small shell script in place of a real opener; the script writes its arguments to a file, which
 * the test then reads back. The opener runs as a separate process, so a test has to wait for that
 * file before comparing it, and has to allow some time before concluding that nothing was started.
 */
#include "frontend/desktop_app.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/feedback_link.h"
#include "engine/base/console.h"
#include "support/test_world.h"

namespace {

using frontend::DesktopApp;
using frontend::isOpenableUrl;

// The scheme is matched without regard to case, but it is not enough alone: https also needs the
// two slashes and a host, and a line break anywhere refuses the link.
TEST(DesktopUrls, OnlyWebAndMailLinksAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/dev?id=Snipwell+Games", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:feedback@snipwell.example?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https:", false},
        {"https:example.com", false},
        {"-h", false},
        {"", false},
        {"https://example.com/\nrm", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(isOpenableUrl(url), ok) << url;
}

TEST(DesktopUrls, ARefusalSaysWhatIsWrong) {
    // Positions count from zero: "mailto:" fills 0 to 6, "a@b?body=" 7 to 15 and "x" 16, which
    // puts the line break at 17.
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:a@b?body=x\ny",
         "control character 0x0A at position 17, which a link must carry percent-encoded as %0A"},
        {"file:///etc/passwd", "scheme 'file' is not opened"},
        {"no scheme here", "no scheme"},
        {"https:example.com", "needs a host"},
        {"mailto:", "nothing follows"},
        {"", "empty"},
    };
    for (const auto& [url, words] : cases)
        EXPECT_NE(frontend::urlRefusalReason(url).find(words), std::string::npos) << url;
    // An empty reason is the answer for a link that may be opened.
    EXPECT_EQ(frontend::urlRefusalReason("https://example.com"), "");
}

class DesktopOpener : public ::testing::Test {
protected:
    void SetUp() override {
        console.setEcho(false);
        opener = dir.path() / "fake-opener";
        log = dir.path() / "args.txt";
        // Writes how many arguments it got and each one on its own line.
        std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                              << log.string() << "'\n";
        // The stream above is a temporary, closed at the end of its statement, so the script is
        // complete before it is made executable and run.
        chmod(opener.c_str(), 0755);
    }

    // Polls up to 200 times, 10 ms apart, so about two seconds at the longest. If the file does
    // not appear, the result is an empty string and the caller's comparison fails instead of
    // hanging.
    std::string waitForLog() {
        for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The shell creates the file when it sets up the redirection, before the first echo, so
        // finding it does not mean that its lines are there yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::stringstream s;
        s << std::ifstream(log).rdbuf();
        return s.str();
    }

    testing_support::TempDir dir;
    engine::Console console;
    std::filesystem::path opener, log;
};

TEST_F(DesktopOpener, HandsTheLinkOverAsOneArgumentWithoutAShell) {
    DesktopApp app(console, 1, opener.string());
    // A shell would split this at the spaces and run the command after ';'.
    const std::string url = "https://example.com/a b;touch '" + (dir.path() / "pwned").string() + "'&x=$(id)";
    ASSERT_TRUE(app.openUrl(url));
    // The leading 1 is the argument count; splitting the link at its spaces would raise it.
    EXPECT_EQ(waitForLog(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_TRUE(console.has("Open URL: " + url));
    ASSERT_EQ(app.openedUrls().size(), 1u);
}

TEST_F(DesktopOpener, RefusesOtherSchemesWithALineAndStartsNothing) {
    DesktopApp app(console, 1, opener.string());
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(
        console.has("Open URL refused: 'file:///etc/passwd': its scheme 'file' is not opened (only http, https "
                    "and mailto links are)"));
    // An absence cannot be polled for, so this gives an opener started by mistake time to leave
    // its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST_F(DesktopOpener, TheFeedbackButtonHandsTheMailLinkToTheOpener) {
    DesktopApp app(console, 1, opener.string());
    app.setVersion("1.0");
    app.setOsDescription("Linux 6.1");
    snipwell::openFeedbackMail(app);
    const std::string expected = snipwell::feedbackMailLink("1.0", "Desktop", "Linux 6.1");
    EXPECT_EQ(waitForLog(), "1\n" + expected + "\n");
    // The link above comes from the same function the button is compared with, so this literal
    // pins the text itself: four encoded line breaks, then the version, model and system, with
    // plain spaces left as they are.
    EXPECT_NE(
        expected.find("below! %0A%0A%0A%0AAppVersion: 1.0%0ADevice Model: Desktop%0ADevice OS Version: Linux 6.1"),
        std::string::npos);
    for (const auto& l : console.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(DesktopOpener, AMissingOpenerIsReportedAndTheGameGoesOn) {
    DesktopApp app(console, 1, (dir.path() / "no-such-opener").string());
    EXPECT_FALSE(app.openUrl("https://example.com"));
    bool reported = false;
    // The level, the opening words and the link must all meet in one line; spread over several
    // lines they do not count.
    for (const auto& l : console.lines())
        reported |= l.level == engine::LogLevel::Error && l.text.starts_with("cannot start '") &&
                    l.text.find("to open 'https://example.com'") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(app.deviceModel(), "Desktop");
}

}  // namespace
