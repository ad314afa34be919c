// The links the screens open: the feedback mail and the store's more-games page, built from the
// build's settings and what the device reports.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/android_store_manager.h"
#include "core/feedback_link.h"
#include "core/game_play_values.h"
#include "engine/app/headless_app.h"
#include "engine/base/console.h"

namespace {

// The link's text as the mail client shows it: each %XX back to its byte.
std::string decoded(const std::string& link) {
    std::string out;
    for (size_t i = 0; i < link.size(); ++i) {
        // The bound leaves a '%' without two characters after it as it is. For "%20", stoi reads
        // "20" in base 16 as 32, a space, and i moves past both digits.
        if (link[i] == '%' && i + 2 < link.size()) {
            out += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += link[i];
        }
    }
    return out;
}

// Empty lines are kept, which the line numbers in the test below rely on; a final newline adds no
// extra entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// What the device reports in one case. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct DeviceCase {
    const char* name;
    const char* version;
    const char* model;
    const char* os;
};

class FeedbackLinkText : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(FeedbackLinkText, IsAValidUriCarryingTheExactTextWithDeviceDetailsOnSeparateLines) {
    const DeviceCase& c = GetParam();
    const std::string link = snipwell::feedbackMailLink(c.version, c.model, c.os);
    // The cast matters where char is signed: a byte of 0x80 or above would otherwise compare as
    // negative and fail.
    for (const char ch : link) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "raw control character in " << link;
    // A raw '#' starts a URI's fragment, so whatever follows it would no longer belong to the mail
    // body.
    EXPECT_EQ(link.find('#'), std::string::npos) << link;
    EXPECT_EQ(decoded(link), std::string("mailto:feedback@snipwell.example") +
                                 "?subject=Feedback - Snipwell&body= Write your Feedback below! \n\n\n\nAppVersion: " +
                                 c.version + "\nDevice Model: " + c.model + "\nDevice OS Version: " + c.os);
    const auto body = lines(decoded(link));
    ASSERT_EQ(body.size(), 7u);
    EXPECT_EQ(body[4], std::string("AppVersion: ") + c.version);
    EXPECT_EQ(body[5], std::string("Device Model: ") + c.model);
    EXPECT_EQ(body[6], std::string("Device OS Version: ") + c.os);
}

INSTANTIATE_TEST_SUITE_P(Devices, FeedbackLinkText,
                         ::testing::Values(DeviceCase{"Plain", "1.4.2", "Pixel 7", "Android 14 (API 34)"},
                                           // Characters that would end the body (#) or start an escape (%) if left raw.
                                           DeviceCase{"DeviceTextCannotEndTheMailBody", "2.0#beta", "R&D 100%",
                                                      "OS #5"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FeedbackLink, OpensWithWhatTheDeviceReports) {
    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    app.setVersion("3.1");
    app.setDeviceModel("Tablet");
    app.setOsDescription("Linux 6.1");
    snipwell::openFeedbackMail(app);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    // Only the passing on of the three device values is checked here; the link's text is covered
    // by the cases above.
    EXPECT_EQ(app.openedUrls()[0], snipwell::feedbackMailLink("3.1", "Tablet", "Linux 6.1"));
}

TEST(MoreGamesLink, OneStoreOpenerOpensTheMakersDeveloperPage) {
    // The build's default store host and developer id.
    EXPECT_EQ(snipwell::GamePlayValues::MORE_APPS_URL, "https://play.google.com/store/apps/dev?id=Snipwell+Games");
    // Comparing addresses shows that both calls return the same object, not equal copies.
    snipwell::AndroidStoreManager& store = snipwell::AndroidStoreManager::GetInstance();
    EXPECT_EQ(&store, &snipwell::AndroidStoreManager::GetInstance());

    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    store.OpenMoreAppsLink(app);
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{snipwell::GamePlayValues::MORE_APPS_URL}));
}

}  // namespace
