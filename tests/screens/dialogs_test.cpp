// The game's dialogs through their scene files: the star rating and what it reports, the layout
// each dialog puts up for each orientation, the no-internet dialog's retry and quit, the terms
// text's links and the daily reminder.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "dialog_world.h"
#include "screen_world.h"
#include "engine/ui/link_text.h"
#include "gameplay/autoplay/menu_navigator.h"
#include "screens/uin_controller.h"
#include "engine/ui/text.h"
#include "screens/daily_notification.h"
#include "screens/rate_us_manager.h"
#include "services/clock/utc_clock.h"
#include "services/notifications/android_notifications.h"

namespace {

using dialog_test::DialogWorld;
using engine::ScreenOrientation;
using Strings = std::vector<std::string>;

// This is the landscape layout, which matches DialogWorld's default orientation; a test that turns
// the screen needs the Portrait path instead.
constexpr const char* kRate = "Dialogs/RateUsDialog/Landscape";

// Each case rates in its own world, then closes through the same button whether or not a star was
// chosen. Four stars and up report a good rating, three and below a bad one, and closing without a
// choice reports nothing.
TEST(RatingDialog, TheStarsChosenDecideWhatClosingReports) {
    const struct {
        const char* name;
        std::vector<int> stars;
        Strings events;
        int filled;
    } cases[] = {
        {"five", {5}, {"UserRatedInGame", "GoodRatingGiven"}, 5},
        {"four", {4}, {"UserRatedInGame", "GoodRatingGiven"}, 4},
        {"three", {3}, {"UserRatedInGame", "BadRatingGiven"}, 3},
        {"one", {1}, {"UserRatedInGame", "BadRatingGiven"}, 1},
        {"threeThenOne", {3, 1}, {"UserRatedInGame", "BadRatingGiven"}, 1},
        {"closedBeforeChoosing", {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogWorld d;
        // The facade's own review level is passed in, so the level matches whatever value the
        // facade holds.
        ASSERT_TRUE(d.facade().ShowRateUsDialog(d.facade().UserReviewLevelNo));
        d.w.frames(1);
        ASSERT_TRUE(d.active(kRate));
        EXPECT_FALSE(d.active("Dialogs/RateUsDialog/Portrait"));
        const std::string caption = std::string(kRate) + "/Panel/NotNowButton/Caption";
        EXPECT_EQ(d.object(caption).getComponent<engine::Text>()->text, "Not Now");
        // Stars are pressed in the listed order and the last one counts: for {3, 1} the second
        // press must empty two of the three filled stars, leaving one filled and a bad rating.
        for (int star : c.stars) d.click(std::string(kRate) + "/Panel/Stars/Star_" + std::to_string(star));
        int filled = 0;
        // Each active "Filled" child adds 1, so this checks how many stars are lit, not which
        // ones.
        for (int k = 1; k <= 5; ++k)
            filled += d.active(std::string(kRate) + "/Panel/Stars/Star_" + std::to_string(k) + "/Filled");
        EXPECT_EQ(filled, c.filled);
        if (!c.stars.empty()) {
            // mIndex holds the number of the star itself, 1 to 5, not a position counted from
            // zero.
            EXPECT_EQ(d.object(kRate).getComponent<snipwell::RateUSManager>()->mIndex, c.stars.back());
            EXPECT_EQ(d.object(caption).getComponent<engine::Text>()->text, "Submit");
        }
        d.click(std::string(kRate) + "/Panel/NotNowButton");
        // One more frame after the press, because the store request checked below comes a frame
        // later than the closing.
        d.w.frames(1);
        EXPECT_FALSE(d.active("Dialogs/RateUsDialog"));
        EXPECT_EQ(d.events(), c.events);
        // The stored value turns to 1 after a bad rating as well as a good one; closing without a
        // choice leaves it at 0, so the dialog is not marked as answered.
        EXPECT_EQ(d.facade().getUserReviewValue(), c.events.empty() ? 0 : 1);
        // The store's review flow is asked for on the frame after a good rating only.
        const bool storeAsked = d.logged("Vantrel: inAppReviewDialog: Review Manager is Null or _playReviewInfo is "
                                         "Null because it has Failed or Shown once.");
        // The size test runs first, so stars[0] is not read for the case with no stars. Of the six
        // cases, only {5} and {4} make this true.
        EXPECT_EQ(storeAsked, c.stars.size() == 1 && c.stars[0] >= 4);
    }
}

// Rating two stars and closing marks the player as having rated, so the same level that opened the
// dialog a moment ago is now refused.
TEST(RatingDialog, OnceRatedItStaysClosedAndAReopeningStartsAfresh) {
    DialogWorld d;
    const int level = d.facade().UserReviewLevelNo;
    ASSERT_TRUE(d.facade().ShowRateUsDialog(level));
    d.w.frames(1);
    d.click(std::string(kRate) + "/Panel/Stars/Star_2");
    d.click(std::string(kRate) + "/Panel/NotNowButton");
    EXPECT_FALSE(d.facade().ShowRateUsDialog(level));
    d.w.frames(1);
    EXPECT_FALSE(d.active("Dialogs/RateUsDialog"));

    // Opened again (a designer's own call): no star filled, "Not Now", one close listener.
    d.open("Dialogs/RateUsDialog");
    EXPECT_FALSE(d.active(std::string(kRate) + "/Panel/Stars/Star_1/Filled"));
    // Were a listener added on each opening without the old one being removed, there would be two
    // here and a single press would run the close handling twice.
    EXPECT_EQ(d.object(std::string(kRate) + "/Panel/NotNowButton").getComponent<engine::Button>()->onClick.size(),
              1u);
}

// Names the layout that is up, judged by activity in the hierarchy, so a closed dialog gives
// "none" even if one of its layouts is itself switched on. No test expects "both" or "none", so
// either one in a failure message shows at once what went wrong.
std::string layoutShown(DialogWorld& d, const std::string& dialog) {
    const bool wide = d.active("Dialogs/" + dialog + "/Landscape"), tall = d.active("Dialogs/" + dialog + "/Portrait");
    return wide == tall ? (wide ? "both" : "none") : (wide ? "landscape" : "portrait");
}

// The dialogs do not share one rule. The no-internet and custom ATT dialogs go landscape for
// LandscapeLeft alone, the ATT dialog goes portrait for Portrait alone, and the rate-us dialog
// treats both portrait and both landscape orientations alike. Moving them to a common rule would
// change rows two and four of the table.
TEST(DialogLayouts, EachDialogPutsUpTheLayoutItsRulePicksForTheOrientation) {
    const struct {
        ScreenOrientation o;
        const char* noInternet;
        const char* att;
        const char* customAtt;
        const char* rateUs;
    } cases[] = {
        {ScreenOrientation::Portrait, "portrait", "portrait", "portrait", "portrait"},
        {ScreenOrientation::PortraitUpsideDown, "portrait", "landscape", "portrait", "portrait"},
        {ScreenOrientation::LandscapeLeft, "landscape", "landscape", "landscape", "landscape"},
        {ScreenOrientation::LandscapeRight, "portrait", "landscape", "portrait", "landscape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.o));
        // A new world for each orientation is needed because the ATT dialog keeps its first choice
        // when it is reopened.
        DialogWorld d(c.o);
        for (const char* dialog : {"NoInternetDialog", "ATTDialog", "CustomATT", "RateUsDialog"})
            d.open(std::string("Dialogs/") + dialog);
        EXPECT_EQ(layoutShown(d, "NoInternetDialog"), c.noInternet);
        EXPECT_EQ(layoutShown(d, "ATTDialog"), c.att);
        EXPECT_EQ(layoutShown(d, "CustomATT"), c.customAtt);
        EXPECT_EQ(layoutShown(d, "RateUsDialog"), c.rateUs);
    }
}

TEST(DialogLayouts, OnlyTheRateUsDialogChoosesAgainWhenReopened) {
    DialogWorld d(ScreenOrientation::LandscapeLeft);
    for (const char* dialog : {"NoInternetDialog", "ATTDialog", "RateUsDialog"}) d.open(std::string("Dialogs/") + dialog);
    // Turning the screen does not swap a layout that is already up, so the two presses below still
    // go to the landscape buttons. The new orientation counts only at the next opening.
    d.w.app->setOrientation(ScreenOrientation::Portrait);
    d.click("Dialogs/RateUsDialog/Landscape/Panel/NotNowButton");
    d.click("Dialogs/ATTDialog/Landscape/Panel/OKButton");
    EXPECT_FALSE(d.active("Dialogs/ATTDialog"));
    for (const char* dialog : {"ATTDialog", "RateUsDialog"}) d.open(std::string("Dialogs/") + dialog);
    EXPECT_EQ(layoutShown(d, "RateUsDialog"), "portrait");
    EXPECT_EQ(layoutShown(d, "ATTDialog"), "landscape");
    EXPECT_TRUE(d.logged("Vantrel: Showing ATT Dialog."));
}

// Follows one dialog through offline, online and offline again. The facade's connection check puts
// the layout up, and the retry button repeats that check, reporting an event only when there is
// still no connection.
TEST(NoInternetDialog, RetryKeepsItUpWhileOfflineAndHidesItsLayoutOnceOnline) {
    DialogWorld d;
    d.w.app->setInternetReachability(engine::InternetReachability::NotReachable);
    d.facade().EnableNoInternetCheck = true;
    // This call does more than answer: with the check enabled and no connection, it also brings
    // the dialog up.
    EXPECT_FALSE(d.facade().isInternetAvailable());
    d.w.frames(1);
    d.w.runFor(1.0);  // the facade's own start-up checks the connection too
    const std::string retry = "Dialogs/NoInternetDialog/Landscape/Panel/RetryButton";
    ASSERT_TRUE(d.active(retry));
    // Events and log lines are taken as a baseline here, after the start-up check has run, so the
    // checks below measure just the retries: two presses give two more events and two more lines.
    const Strings before = d.events();
    const size_t lines = d.w.console.count("Vantrel: There is No Network Connection.");
    d.click(retry);
    d.click(retry);
    EXPECT_TRUE(d.active(retry));
    Strings expected = before;
    expected.insert(expected.end(), {"RetryInternetCheck", "RetryInternetCheck"});
    EXPECT_EQ(d.events(), expected);
    EXPECT_EQ(d.w.console.count("Vantrel: There is No Network Connection."), lines + 2);

    d.w.app->setInternetReachability(engine::InternetReachability::ViaCarrierDataNetwork);
    d.click(retry);
    // Success hides the layout but leaves the dialog object itself active. Activating that object
    // again would therefore change nothing, and a later check has to switch the layout back on.
    EXPECT_FALSE(d.active("Dialogs/NoInternetDialog/Landscape"));
    EXPECT_TRUE(d.object("Dialogs/NoInternetDialog").activeSelf());
    // The third press found a connection, so the list still ends with the two earlier retries.
    EXPECT_EQ(d.events(), expected);
    EXPECT_FALSE(d.w.app->quitRequested());

    // The connection goes again: the next ad request's check puts the same layout up again, and
    // a second check leaves it up.
    d.w.app->setInternetReachability(engine::InternetReachability::NotReachable);
    // The screen is turned while the layout is hidden, to show that the landscape one chosen at
    // first comes back rather than a new choice.
    d.w.app->setOrientation(ScreenOrientation::Portrait);
    for (int check = 0; check < 2; ++check) {
        EXPECT_FALSE(d.facade().isInternetAvailable());
        d.w.frames(1);
        EXPECT_TRUE(d.active(retry));
        EXPECT_FALSE(d.active("Dialogs/NoInternetDialog/Portrait"));
    }
    d.click(retry);
    EXPECT_EQ(d.events().back(), "RetryInternetCheck");
}

// The quit request is recorded on the test application, so the test process goes on and can check
// it. The event is reported as well as the request made.
TEST(NoInternetDialog, QuitReportsAndEndsTheGame) {
    DialogWorld d(ScreenOrientation::Portrait);
    d.open("Dialogs/NoInternetDialog");
    d.click("Dialogs/NoInternetDialog/Portrait/Panel/QuitButton");
    EXPECT_EQ(d.events().back(), "AppQuitNoInternet");
    EXPECT_TRUE(d.w.app->quitRequested());
}

// The entries cover each way a name can resolve: "a" is listed twice, "t" and "p" point to
// built-in pages through an @ name, and "b" appears in the text but has no entry.
constexpr const char* kLinkScene = R"({"objects": [
  {"name": "Vantrel", "components": [{"type": "Vantrel"}]},
  {"name": "Terms", "components": [
    {"type": "LinkText", "text": "<link=\"a\">A</link> <link=\"b\">B</link>"},
    {"type": "HrefManager", "hyperLinkDetails": [
      {"hyperlinkName": "a", "hyperlinkURL": "https://one.example/a"},
      {"hyperlinkName": "a", "hyperlinkURL": "https://two.example/a"},
      {"hyperlinkName": "t", "hyperlinkURL": "@terms"},
      {"hyperlinkName": "p", "hyperlinkURL": "@privacy"}]}]}]})";

TEST(HrefManager, OpensTheFirstEntryOfTheClickedNameAndNothingForAnUnknownOne) {
    DialogWorld d(ScreenOrientation::LandscapeLeft, kLinkScene);
    auto* text = d.object("Terms").getComponent<engine::LinkText>();
    // raiseLink takes the name directly, so "t" and "p" can be raised although the text has no
    // such links. Four names are raised and three pages open, since "b" is only logged.
    for (const char* link : {"a", "b", "t", "p"}) text->raiseLink(link);
    EXPECT_EQ(d.w.app->openedUrls(),
              (Strings{"https://one.example/a", "https://snipwell.example/terms", "https://snipwell.example/privacy"}));
    EXPECT_TRUE(d.logged("Click on the b"));
    // Disabled, it no longer listens; enabled again, it listens once.
    d.object("Terms").setActive(false);
    d.object("Terms").setActive(true);
    text->raiseLink("a");
    // Three pages were open before and one press adds one. A listener left over from before the
    // disabling would give five, and one not restored would leave three.
    EXPECT_EQ(d.w.app->openedUrls().size(), 4u);
}

/// Notifications that keep what is scheduled and fail the calls named in `failing`.
class RecordingNotifications : public snipwell::notifications::AndroidNotificationCenter {
public:
    using PlatformError = snipwell::notifications::PlatformError;
    // The call is noted before failure is decided, here and in the cancel and send calls, so
    // `calls` shows attempts while `sent` shows successes.
    PlatformError RegisterNotificationChannel(const snipwell::notifications::AndroidNotificationChannel& c) override {
        calls.push_back("channel " + c.Id + " " + c.Name + " " + c.Description);
        return fail("channel");
    }
    PlatformError CancelAllNotifications() override {
        calls.push_back("cancel");
        // The error is an optional: holding a value means failure. A failed cancel returns here
        // and keeps what was already scheduled.
        if (auto e = fail("cancel")) return e;
        sent.clear();
        return std::nullopt;
    }
    PlatformError SendNotificationWithExplicitID(const snipwell::notifications::AndroidNotification& n,
                                                 const std::string& channel, int id) override {
        calls.push_back("send " + channel + " " + std::to_string(id) + " " + n.Title + ": " + n.Text);
        if (auto e = fail("send")) return e;
        sent.push_back({id, channel, n});
        return std::nullopt;
    }
    std::vector<snipwell::notifications::ScheduledNotification> scheduled() const override { return sent; }
    // Gives an error naming the call when it is the one chosen to fail, and an empty optional,
    // meaning success, for the others.
    PlatformError fail(const std::string& call) const {
        return call == failing ? PlatformError("boom in " + call) : std::nullopt;
    }
    std::string failing;
    Strings calls;
    std::vector<snipwell::notifications::ScheduledNotification> sent;
};

constexpr const char* kReminderScene = R"({"objects": [
  {"name": "Reminder", "components": [{"type": "DailyNotification", "Hours": 20, "MessageText": "Come back!"}]}]})";

// The reminder scene is loaded twice in each case, and the second load must make no calls. A
// failed cancel is logged and scheduling goes on; a failed send is logged and not tried again by
// the second load.
TEST(DailyNotification, SchedulesOnceAProcessAndLogsWhatFails) {
    for (const char* failing : {"", "cancel", "send"}) {
        SCOPED_TRACE(failing);
        auto notes = std::make_shared<RecordingNotifications>();
        notes->failing = failing;
        // Nothing here moves this clock, so now() read after scheduling still equals the moment
        // the fire time was counted from.
        auto clock = std::make_shared<snipwell::ManualUtcClock>();
        DialogWorld d(ScreenOrientation::LandscapeLeft, R"({"objects": []})");
        // The replacements go in after the world is built, because its constructor installs its
        // own set of services, and before the reminder loads, because the reminder uses them as it
        // starts.
        snipwell::outsideServices().notifications = notes;
        snipwell::outsideServices().clock = clock;
        ASSERT_EQ(d.w.loadText(kReminderScene), "");
        d.w.frames(1);
        ASSERT_EQ(d.w.loadText(kReminderScene, "second.json"), "");
        d.w.frames(1);
        // The list is the same in all three cases: a failing cancel does not stop the send, and a
        // failing send was noted before it failed.
        EXPECT_EQ(notes->calls, (Strings{"channel DailyNotification DailyNotificationCH Generic notifications", "cancel",
                                         "send DailyNotification 1234 Snipwell: Come back!"}));
        EXPECT_EQ(d.logged("Notification: Daily Notification Canceled."), std::string(failing) != "cancel");
        EXPECT_EQ(d.logged("Notification: Exception in Scheduling...boom in cancel"), std::string(failing) == "cancel");
        EXPECT_EQ(d.logged("Notification: Exception in Creating...boom in send"), std::string(failing) == "send");
        EXPECT_EQ(d.logged("Notification: Scheduled Success."), std::string(failing) != "send");
        // After a failed send `sent` is empty, so the checks on the scheduled reminder do not
        // apply.
        if (std::string(failing) == "send") continue;
        ASSERT_EQ(notes->sent.size(), 1u);
        // Hours sets both the first delay and the repeat: with 20, the reminder fires 20 hours
        // from now and every 20 hours after that.
        EXPECT_EQ(notes->sent[0].notification.FireTime, clock->now() + std::chrono::hours(20));
        EXPECT_EQ(notes->sent[0].notification.RepeatInterval, std::chrono::hours(20));
        EXPECT_TRUE(snipwell::DailyNotification::isOnceDone);
    }
}

}  // namespace

namespace {

TEST(HrefManager, TheSplashTermsTextOpensTheTermsAndPrivacyPages) {
    screen_test::ScreenWorld s;
    s.open("Splash");
    auto* text = s.w.world->findByPath("Canvas/TermsPanel/Panel/Terms")->getComponent<engine::LinkText>();
    ASSERT_NE(text, nullptr);
    text->raiseLink("terms");
    text->raiseLink("privacy");
    EXPECT_EQ(s.opened(), (Strings{"https://snipwell.example/terms", "https://snipwell.example/privacy"}));
}

// The last root is the one on top. Loading the next scene drops "Old", keeps "Dialogs" and adds A
// and B, and "Dialogs" must still end up last.
TEST(StayOnTop, AKeptDialogRootMovesOverEachSceneLoadedAfterIt) {
    DialogWorld d(ScreenOrientation::LandscapeLeft, R"({"objects": [
      {"name": "Dialogs", "keepAlive": true, "components": [{"type": "StayOnTop"}]}, {"name": "Old"}]})");
    EXPECT_EQ(d.w.world->roots().back()->name(), "Dialogs");
    std::ofstream(d.w.dataDir.path() / "scenes" / "Next.json") << R"({"objects": [{"name": "A"}, {"name": "B"}]})";
    d.w.world->scenes().setBuildOrder(d.w.dataDir.path() / "scenes", {"DialogTest", "Next"});
    ASSERT_FALSE(d.w.world->scenes().loadNow("Next").has_value());
    Strings roots;
    // No frame is run between the load and this reading, so the move has to happen during the load
    // itself.
    for (const auto& r : d.w.world->roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (Strings{"A", "B", "Dialogs"}));
}

}  // namespace

namespace {

/// The facade and its dialogs kept, as the start-up scene keeps them, then the level screen.
constexpr const char* kKeptDialogs = R"({"objects": [
  {"name": "Vantrel", "components": [
    {"type": "Vantrel", "EnableLogs": true, "RateUsDialog": "Dialogs/RateUsDialog"},
    {"type": "GooglePlayReviewManager", "EnableInAppReview": true}]},
  {"name": "Dialogs", "keepAlive": true, "components": [{"type": "StayOnTop"}], "children": [
    {"include": "dialogs/rate_us_dialog.json"}]}]})";

// Puts the player in the state just after winning the level at which the facade asks for a rating,
// with the dialogs kept from an earlier scene. `d` is built before the constructor body runs, so
// its folder, facade and prefs are ready to use there.
struct WonLevel {
    explicit WonLevel(int completeCount) {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(fs::path(SNIPWELL_ASSETS_DIR) / "scenes"))
            if (!fs::exists(d.w.dataDir.path() / "scenes" / e.path().filename()))
                fs::create_symlink(e.path(), d.w.dataDir.path() / "scenes" / e.path().filename());
        d.w.world->scenes().setBuildOrder(d.w.dataDir.path() / "scenes", {"DialogTest", "GamePlay"});
        level = d.facade().UserReviewLevelNo;
        // The prefs are set before the level scene loads, so that it starts on the review level
        // with the wanted count of wins.
        d.w.prefs->setInt("levelNumber", level);
        d.w.prefs->setInt("unlockedLevels", level);
        d.w.prefs->setInt("CompleteCount", completeCount);
        const auto error = d.w.world->scenes().loadNow("GamePlay");
        EXPECT_FALSE(error.has_value()) << *error;
        d.w.frames(1);
        // The win is announced straight to the screen's controller, so no level has to be played
        // through.
        snipwell::UINController::instance.get()->OnGameCompleteCall();
        d.w.runFor(0.5);
    }
    DialogWorld d{ScreenOrientation::LandscapeLeft, kKeptDialogs};
    int level = 0;
};

// The count of earlier wins decides the order: with 0 the rating dialog comes up directly, with 1
// the screen's own panel comes first and the dialog follows when that panel is closed.
TEST(RatingDialogInPlay, AWonLevelOffersItAfterTheLevelScreensOwnRateUsPanel) {
    WonLevel first(0);
    EXPECT_TRUE(first.d.active("Dialogs/RateUsDialog/Landscape"));
    EXPECT_TRUE(first.d.logged("Vantrel: Level Matched.Trying to Show Rating Dialog"));
    EXPECT_EQ(first.d.w.world->roots().back()->name(), "Dialogs");

    // The second win in a row shows the screen's own panel first; the dialog waits for it.
    WonLevel second(1);
    EXPECT_TRUE(second.d.active("Canvas/RateUsPanel"));
    EXPECT_FALSE(second.d.active("Dialogs/RateUsDialog"));
    second.d.click("Canvas/RateUsPanel/NotNowButton");
    EXPECT_FALSE(second.d.active("Canvas/RateUsPanel"));
    EXPECT_TRUE(second.d.active("Dialogs/RateUsDialog/Landscape"));
}

TEST(RatingDialogInPlay, TheBuiltInPlayerClosesItAsAPlayerWould) {
    WonLevel won(0);
    ASSERT_TRUE(won.d.active("Dialogs/RateUsDialog/Landscape"));
    auto& navigator = won.d.w.world->system<gameplay::MenuNavigator>();
    // The target is the level after the one just won, so the navigator has to get past the dialog
    // to move on.
    navigator.start(won.level + 1);
    won.d.w.runFor(4.0);
    EXPECT_FALSE(won.d.active("Dialogs/RateUsDialog"));
    // A dialog can also vanish for other reasons, so the logged press is what proves that its
    // button closed it.
    EXPECT_TRUE(won.d.w.console.has("autoplay: pressing 'Dialogs/RateUsDialog/Landscape/Panel/NotNowButton' (onward)"))
        << "the dialog was not closed through its button";
}

}  // namespace
