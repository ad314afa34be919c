// The smaller stand-ins: AppsFlyer, Firebase Messaging and the dependency check, store review and
// update, notifications and their permission, the Android classes and reachability.

#include <gtest/gtest.h>

#include "platform/android/simulated_android_classes.h"
#include "platform/appsflyer/simulated_appsflyer.h"
#include "platform/firebase/simulated_firebase_app.h"
#include "platform/firebase/simulated_messaging.h"
#include "platform/notifications/simulated_notifications.h"
#include "platform/play/simulated_app_update.h"
#include "platform/play/simulated_review.h"
#include "platform/reachability/simulated_reachability.h"
#include "service_test_support.h"

namespace {

using namespace snipwell;

// Records each call as one line of kind and payload, so a test can check both what arrived and how
// many calls there were. The prefix "success " is 8 characters long, which the test relies on when
// it cuts the payload out.
class Listener : public appsflyer::ConversionDataListener {
public:
    void onConversionDataSuccess(const std::string& d) override { seen.push_back("success " + d); }
    void onConversionDataFail(const std::string& e) override { seen.push_back("fail " + e); }
    void onAppOpenAttribution(const std::string&) override { seen.push_back("attribution"); }
    void onAppOpenAttributionFailure(const std::string&) override { seen.push_back("attributionFailure"); }
    std::vector<std::string> seen;
};

// Runs the same calls once per key in a fresh runtime, and expects the key to decide between
// status 200 with conversion data and status 403 with a failure.
TEST(AppsFlyer, StartAnswersTheLaunchRequestAndTheConversionData) {
    for (const std::string key : {"devkey", ""}) {
        service_test::Runtime rt;
        SimulatedAppsFlyer af(rt.runtime, {});
        Listener l;
        std::vector<int> codes;
        auto sub = af.OnRequestResponse.subscribe(
            [&](const appsflyer::RequestEventArgs& e) { codes.push_back(e.statusCode); });
        // Made before startSDK(), so it is dropped. It leaves a log line but adds no entry to the
        // codes, which hold two answers although revenue is logged twice and the SDK is started
        // once.
        af.logAdRevenue("Admob", appsflyer::MediationNetwork::GoogleAdMob, 0.0015, "USD", {});  // before start
        af.setIsDebug(true);
        af.initSDK(key, "id123", &l);
        af.startSDK();
        af.startAdRevenue();
        af.logAdRevenue("AppLovin", appsflyer::MediationNetwork::ApplovinMax, 0.002, "USD", {{"ad_unit", "x"}});
        // No answer may arrive inside the call that causes it; the answers need service time to
        // pass.
        EXPECT_TRUE(codes.empty());
        rt.advance(2.0);
        // Fatal on failure because the checks below index the first entry. It also shows that
        // neither attribution callback was made.
        ASSERT_EQ(l.seen.size(), 1u);
        if (key.empty()) {
            EXPECT_EQ(codes, (std::vector<int>{403, 403}));
            // With a start position of 0, rfind can only match at the beginning, so this is a
            // prefix test.
            EXPECT_EQ(l.seen[0].rfind("fail", 0), 0u);
        } else {
            EXPECT_EQ(codes, (std::vector<int>{200, 200}));
            // Cutting 8 characters removes "success " and leaves the payload to be parsed into a
            // dictionary.
            EXPECT_EQ(af.CallbackStringToDictionary(l.seen[0].substr(8)).at("af_status"), "Organic");
        }
        EXPECT_EQ(rt.events("appsflyer")[0], "AdRevenue.logAdRevenue: dropped: SDK not started");
    }
}

// Subscribing is the only trigger. While offline no token comes, and once the connection is there
// it follows without a second subscription.
TEST(Messaging, TheFirstSubscriptionStartsTheServiceAndTheTokenFollowsOnceOnline) {
    service_test::Runtime rt;
    bool online = false;
    // The predicate captures the flag by reference, so flipping the flag later is visible to the
    // service without telling it.
    SimulatedMessaging m(rt.runtime, {}, [&] { return online; });
    std::vector<std::string> tokens;
    auto sub = m.SubscribeTokenReceived([&](const firebase::TokenReceivedEventArgs& e) { tokens.push_back(e.Token); });
    rt.advance(3.0);
    EXPECT_TRUE(tokens.empty());
    online = true;
    rt.advance(6.0);
    // Compares the whole list, so the token must arrive exactly once even though the service had
    // been waiting.
    EXPECT_EQ(tokens, (std::vector<std::string>{"sim-fcm-token-0001"}));
}

TEST(FirebaseApp, TheDependencyCheckAnswersTheSandboxsStatus) {
    service_test::Runtime rt;
    FirebaseSandbox s;
    // The sandbox gives the status as text, and the app answers with the enum value of the same
    // name.
    s.dependencyStatus = "UnavailableUpdaterequired";
    SimulatedFirebaseApp app(rt.runtime, s);
    std::optional<firebase::DependencyStatus> status;
    app.CheckAndFixDependenciesAsync([&](firebase::DependencyStatus d) { status = d; });
    EXPECT_FALSE(status);
    rt.advance(1.0);
    // An empty optional never equals a value, so this proves both that the answer came and that it
    // is the right one.
    EXPECT_EQ(status, firebase::DependencyStatus::UnavailableUpdaterequired);
}

// The table covers launches after a successful request; a request that itself fails is checked
// separately at the end with a runtime of its own.
TEST(Review, APreparedFlowServesOneLaunchAndNamedErrorsEndIt) {
    // The two names go into the sandbox; the two codes are what the first and the second launch of
    // the same prepared flow must return.
    struct Case {
        const char* request;
        const char* launch;
        play::ReviewErrorCode first, second;
    };
    // In the first row the launch succeeds and spends the flow, so the second launch gives
    // ErrorLaunchingFlow. In the second row the sandbox makes the first launch fail with that same
    // code, and the second launch fails as well.
    for (const Case& c :
         {Case{"NoError", "NoError", play::ReviewErrorCode::NoError, play::ReviewErrorCode::ErrorLaunchingFlow},
          Case{"NoError", "ErrorLaunchingFlow", play::ReviewErrorCode::ErrorLaunchingFlow,
               play::ReviewErrorCode::ErrorLaunchingFlow}}) {
        service_test::Runtime rt;
        ReviewSandbox s;
        s.requestError = c.request;
        s.launchError = c.launch;
        SimulatedReview review(rt.runtime, s);
        auto request = review.RequestReviewFlow();
        rt.advance(1.0);
        ASSERT_TRUE(request->IsSuccessful());
        auto launch = review.LaunchReviewFlow(request->GetResult());
        // Issued with the same result before any time passes, so the flow counts as used from the
        // first launch call and not from its completion.
        auto again = review.LaunchReviewFlow(request->GetResult());
        EXPECT_FALSE(launch->IsDone());
        rt.advance(1.0);
        EXPECT_EQ(launch->GetError(), c.first);
        EXPECT_EQ(again->GetError(), c.second);
    }
    service_test::Runtime rt;
    ReviewSandbox s;
    s.requestError = "PlayStoreNotFound";
    SimulatedReview review(rt.runtime, s);
    auto request = review.RequestReviewFlow();
    rt.advance(1.0);
    EXPECT_EQ(request->GetError(), play::ReviewErrorCode::PlayStoreNotFound);
}

// One scripted run of the update flow: what the sandbox is told, then the error expected from each
// of the three steps and the status in which the request ends.
struct UpdateCase {
    const char* name;
    bool available, accepts, downloadFails;
    const char* checkError;
    const char* completeError;
    // When the check is expected to fail, the test stops there, so the request and completion
    // codes of such a row are never compared.
    play::AppUpdateErrorCode checkCode, requestCode, completeCode;
    play::AppUpdateStatus requestStatus;
};

class Update : public ::testing::TestWithParam<UpdateCase> {};

// Walks check, request and completion in order, letting service time pass between them. Each step
// needs the one before it: the request takes the check's result, and completion needs a finished
// download.
TEST_P(Update, RunsTheFlexibleFlowAsScripted) {
    using E = play::AppUpdateErrorCode;
    const UpdateCase& c = GetParam();
    service_test::Runtime rt;
    UpdateSandbox s;
    s.available = c.available;
    s.userAccepts = c.accepts;
    s.downloadFails = c.downloadFails;
    s.checkError = c.checkError;
    s.completeError = c.completeError;
    // Set in all rows, yet reported only when an update is available; without one the field must
    // be empty and not 4.
    s.stalenessDays = 4;
    SimulatedAppUpdate update(rt.runtime, s);
    auto check = update.GetAppUpdateInfo();
    rt.advance(1.0);
    ASSERT_TRUE(check->IsDone());
    EXPECT_EQ(check->GetError(), c.checkCode);
    // A failed check yields no update info to start from, so the rest of the flow does not apply.
    if (c.checkCode != E::NoError) return;
    EXPECT_EQ(check->GetResult().ClientVersionStalenessDays, c.available ? std::optional<int>(4) : std::nullopt);
    auto request = update.StartUpdate(check->GetResult(), play::AppUpdateOptions::FlexibleAppUpdateOptions());
    float midway = 0;
    // At most 600 steps of 1/60 s, which is 10 s of service time; a request that never finishes
    // then fails the assertion below instead of hanging the test.
    for (int i = 0; i < 600 && !request->IsDone(); ++i) {
        rt.advance(1.0 / 60);
        // Sampled only while downloading, so a progress figure that appears once the download is
        // over does not count.
        if (request->Status() == play::AppUpdateStatus::Downloading)
            midway = std::max(midway, request->DownloadProgress());
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), c.requestCode);
    EXPECT_EQ(request->Status(), c.requestStatus);
    // Called even after a declined or failed download, where it must answer
    // ErrorDownloadNotPresent.
    auto complete = update.CompleteUpdate();
    rt.advance(1.0);
    EXPECT_EQ(complete->GetError(), c.completeCode);
    if (c.requestStatus == play::AppUpdateStatus::Downloaded) {
        EXPECT_GT(midway, 0.0f);
    }
}

using E = play::AppUpdateErrorCode;
using S = play::AppUpdateStatus;
// The rows each depart from the successful run in one setting. In completionFails the request
// still ends as Downloaded and only the last step fails. In userDeclines the request is Canceled
// with ErrorUserCanceled, and completing then finds no download. In checkFails the last three
// values are fillers, since the test returns after the check.
INSTANTIATE_TEST_SUITE_P(
    Table, Update,
    ::testing::Values(UpdateCase{"downloadsAndCompletes", true, true, false, "NoError", "NoError", E::NoError,
                                 E::NoError, E::NoError, S::Downloaded},
                      UpdateCase{"completionFails", true, true, false, "NoError", "ErrorUpdateFailed", E::NoError,
                                 E::NoError, E::ErrorUpdateFailed, S::Downloaded},
                      UpdateCase{"noUpdate", false, true, false, "NoError", "NoError", E::NoError,
                                 E::ErrorUpdateUnavailable, E::ErrorDownloadNotPresent, S::Failed},
                      UpdateCase{"userDeclines", true, false, false, "NoError", "NoError", E::NoError,
                                 E::ErrorUserCanceled, E::ErrorDownloadNotPresent, S::Canceled},
                      UpdateCase{"downloadFails", true, true, true, "NoError", "NoError", E::NoError,
                                 E::ErrorUpdateFailed, E::ErrorDownloadNotPresent, S::Failed},
                      UpdateCase{"checkFails", true, true, false, "ErrorApiNotAvailable", "NoError",
                                 E::ErrorApiNotAvailable, E::NoError, E::NoError, S::Unknown}),
    [](const auto& param) { return std::string(param.param.name); });

// The calls return an optional error text: empty means success, so EXPECT_FALSE is the passing
// case and has_value() the failure.
TEST(Notifications, ScheduleListCancelAndThrowAsTheSandboxSays) {
    service_test::Runtime rt;
    NotificationsSandbox s;
    SimulatedNotifications n(rt.runtime, s);
    notifications::AndroidNotification reminder{"Snipwell", "Come back!", rt.clock->now() + std::chrono::hours(24),
                                                std::chrono::hours(24)};
    EXPECT_TRUE(n.SendNotificationWithExplicitID(reminder, "DailyNotification", 1234).has_value());  // no channel yet
    // The first field is the channel id. It has to equal the id given when sending, or the send is
    // refused as it was above.
    EXPECT_FALSE(n.RegisterNotificationChannel(
        {"DailyNotification", "DailyNotificationCH", notifications::Importance::Default, "Generic notifications"}));
    EXPECT_FALSE(n.SendNotificationWithExplicitID(reminder, "DailyNotification", 1234));
    EXPECT_FALSE(n.SendNotificationWithExplicitID(reminder, "DailyNotification", 1234));  // same id replaces
    // Two successful sends with id 1234 leave one entry, and the refused one left none.
    ASSERT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(n.scheduled()[0].notification.RepeatInterval, std::chrono::hours(24));
    EXPECT_FALSE(n.CancelAllNotifications());
    EXPECT_TRUE(n.scheduled().empty());
    // Failures are keyed by method name. Set after construction through settings(), the entry
    // takes effect on the very next call, and its text comes back unchanged.
    n.settings().failures["CancelAllNotifications"] = "java.lang.SecurityException: denied";
    EXPECT_EQ(n.CancelAllNotifications(), "java.lang.SecurityException: denied");
}

// Asks twice: the first request needs time for an answer, the second is answered from the
// remembered refusal.
TEST(Permissions, TheAnswerComesLaterAndARefusalForGoodIsRemembered) {
    service_test::Runtime rt;
    NotificationsSandbox s;
    s.permission = "DeniedAndDontAskAgain";
    SimulatedPermissions p(rt.runtime, s);
    std::vector<notifications::PermissionAnswer> answers;
    auto ask = [&] {
        p.RequestUserPermission(std::string(notifications::kPostNotifications),
                                [&](const std::string&, notifications::PermissionAnswer a) { answers.push_back(a); });
    };
    ask();
    EXPECT_TRUE(answers.empty());
    rt.advance(1.0);
    ask();
    // A tenth of a second is enough here because the second request is answered without asking.
    rt.advance(0.1);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(p.HasUserAuthorizedPermission(std::string(notifications::kPostNotifications)));
    // Index 2 is the third line logged for this service, the one the second request produced.
    EXPECT_EQ(rt.events("permissions")[2], "RequestUserPermission: answered without asking");
}

TEST(AndroidClasses, KnownClassesAreCalledAndOthersFailAsTheBridgeDoes) {
    service_test::Runtime rt;
    // The list names the classes that exist. Only the class is checked here: both methods are
    // accepted without having been declared.
    SimulatedAndroidClasses classes(rt.runtime, {"QualityControl"});
    EXPECT_FALSE(classes.CallStatic("QualityControl", "create"));
    EXPECT_FALSE(classes.CallStatic("QualityControl", "start"));
    EXPECT_EQ(classes.CallStatic("Missing", "start"), "java.lang.ClassNotFoundException: Missing");
    // The call to the unknown class failed and is therefore not recorded.
    EXPECT_EQ(classes.calls(), (std::vector<std::string>{"QualityControl.create", "QualityControl.start"}));
}

// Two observers are compared: the function passed to the constructor and the changed event.
TEST(Reachability, ChangesAtTheGivenTimesAndTellsTheDevice) {
    service_test::Runtime rt;
    ReachabilitySandbox s;
    // Times are seconds of service time: after 3 s only the offline change has happened, after 5 s
    // both have.
    s.changes = {{2.0, "offline"}, {4.0, "carrier"}};
    std::vector<engine::InternetReachability> mirrored, raised;
    SimulatedReachability r(rt.runtime, s, false, [&](engine::InternetReachability x) { mirrored.push_back(x); });
    auto sub = r.changed.subscribe([&](engine::InternetReachability x) { raised.push_back(x); });
    EXPECT_TRUE(r.isReachable());
    rt.advance(3.0);
    EXPECT_FALSE(r.isReachable());
    rt.advance(2.0);
    EXPECT_EQ(r.internetReachability(), engine::InternetReachability::ViaCarrierDataNetwork);
    using R = engine::InternetReachability;
    // The constructor reports the starting state to its function, so this list has one entry more
    // than the event's, whose subscriber joined later and hears only the changes.
    EXPECT_EQ(mirrored, (std::vector<R>{R::ViaLocalAreaNetwork, R::NotReachable, R::ViaCarrierDataNetwork}));
    EXPECT_EQ(raised, (std::vector<R>{R::NotReachable, R::ViaCarrierDataNetwork}));
    // With the flag set, the service starts offline at once, before any time passes. No function
    // is passed, which is allowed.
    SimulatedReachability offline(rt.runtime, {}, true);
    EXPECT_FALSE(offline.isReachable());
}

}  // namespace
