// The links the screens open: the feedback mail and the store's more-games page, built from the
// build's settings and what the device reports.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/android_store_manager.h"
#include "core/build_settings.h"
#include "core/feedback_link.h"
#include "core/game_play_values.h"
#include "engine/app/console.h"
#include "engine/app/headless_app.h"

namespace {

using snipwell::build_settings::kFeedbackAddress;

// The link's text as the mail client shows it: each %XX back to its byte.
std::string decoded(const std::string& link) {
    // An escape counts when two characters follow the '%': the test i + 2 < size keeps substr from
    // reading a cut-off pair, so a '%' among the last two characters is copied as it is. For
    // "%0A", stoi reads "0A" in base 16 as 10, a newline, and i += 2 with the loop's own ++i moves
    // past all three characters.
    std::string out;
    for (size_t i = 0; i < link.size(); ++i) {
        if (link[i] == '%' && i + 2 < link.size()) {
            out += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += link[i];
        }
    }
    return out;
}

// Empty lines between two newlines are kept as empty strings, which the line indexes in the tests
// rely on; a newline at the very end adds no extra line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(FeedbackLink, IsAValidUriCarryingTheExactTextWithDeviceDetailsOnSeparateLines) {
    const std::string link = snipwell::feedbackMailLink("1.4.2", "Pixel 7", "Android 14 (API 34)");
    // The cast matters because char may be signed: a byte of 0x80 or above would otherwise compare
    // as negative and fail the check.
    for (const char c : link) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control character in " << link;
    EXPECT_EQ(decoded(link),
              "mailto:" + std::string(kFeedbackAddress) +
                  "?subject=Feedback - Snipwell&body= Write your Feedback below! \n\n\n\nAppVersion: 1.4.2"
                  "\nDevice Model: Pixel 7\nDevice OS Version: Android 14 (API 34)");
    const auto body = lines(decoded(link));
    ASSERT_EQ(body.size(), 7u);
    EXPECT_EQ(body[4], "AppVersion: 1.4.2");
    EXPECT_EQ(body[5], "Device Model: Pixel 7");
    EXPECT_EQ(body[6], "Device OS Version: Android 14 (API 34)");
}

TEST(FeedbackLink, DeviceTextCannotEndTheMailBody) {
    const std::string link = snipwell::feedbackMailLink("2.0#beta", "R&D 100%", "OS #5");
    // In a URI a raw '#' starts the fragment, so everything after it would drop out of the body.
    // The decoded lines below then show that the escaped characters come back unchanged.
    EXPECT_EQ(link.find('#'), std::string::npos);
    const auto body = lines(decoded(link));
    ASSERT_EQ(body.size(), 7u);
    EXPECT_EQ(body[4], "AppVersion: 2.0#beta");
    EXPECT_EQ(body[5], "Device Model: R&D 100%");
    EXPECT_EQ(body[6], "Device OS Version: OS #5");
}

TEST(FeedbackLink, OpensWithWhatTheDeviceReports) {
    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    app.setVersion("3.1");
    app.setDeviceModel("Tablet");
    app.setOsDescription("Linux 6.1");
    snipwell::openFeedbackMail(app);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    // Three different values are set, so a swapped argument or a value read from elsewhere would
    // give another link.
    EXPECT_EQ(app.openedUrls()[0], snipwell::feedbackMailLink("3.1", "Tablet", "Linux 6.1"));
}

TEST(MoreGamesLink, OneStoreOpenerOpensTheMakersDeveloperPage) {
    EXPECT_EQ(snipwell::GamePlayValues::MORE_APPS_URL,
              "https://" + std::string(snipwell::build_settings::kStoreHost) +
                  "/store/apps/dev?id=" + std::string(snipwell::build_settings::kDeveloperId));
    snipwell::AndroidStoreManager& store = snipwell::AndroidStoreManager::GetInstance();
    // Both calls must return the same object, so the addresses are compared, not the contents.
    EXPECT_EQ(&store, &snipwell::AndroidStoreManager::GetInstance());

    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    store.OpenMoreAppsLink(app);
    // Comparing the whole list also proves that the page is opened once and nothing else with it.
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{snipwell::GamePlayValues::MORE_APPS_URL}));
}

}  // namespace
