// Analytics and revenue reports: gates, exact events and parameters, the bridges.

#include <gtest/gtest.h>

#include <cmath>

#include "monetization/analytics/paid_impression_reports.h"
#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization_world.h"
#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"

namespace {

using monetization_test::LoggedEvent;
using monetization_test::MonetizationWorld;
using FM = vantrel::FirebaseManager;
using Value = std::variant<std::string, int64_t, double>;

// Flattens an event so that a whole parameter list can be compared with ==. Order counts, and so
// does the type held by the variant: int64_t 3 and double 3.0 are unequal, which is why the
// expected lists spell out int64_t.
std::vector<std::pair<std::string, Value>> params(const LoggedEvent& e) {
    std::vector<std::pair<std::string, Value>> out;
    for (const auto& p : e.parameters) out.emplace_back(p.Name, p.Value);
    return out;
}

// The format text MREC differs on purpose from the layer's own name MedRect, so an expected list
// shows whether a report took the format from the network's data or from the enum argument.
snipwell::max::AdInfo maxInfo(double revenue = 0.0125) {
    snipwell::max::AdInfo info;
    info.AdUnitIdentifier = "unit-7";
    info.AdFormat = "MREC";
    info.NetworkName = "NetX";
    info.Revenue = revenue;
    return info;
}

// With the switch off and Firebase not ready, both gates would refuse; expecting the switch's
// message in that case is what pins their order. The ByteBrew copy is expected in all four cases,
// so it must be made before either gate can return.
TEST(AnalyticsGates, TheCustomLogSwitchComesFirstThenReadinessAndByteBrewGetsItsCopyRegardless) {
    struct Case {
        bool logsOn, ready;
        const char* line;  // null: the event is sent
    };
    for (const Case c : {Case{false, true, "Firebase Custom Logs are Disabled. No Custom event will be logged."},
                         Case{false, false, "Firebase Custom Logs are Disabled. No Custom event will be logged."},
                         Case{true, false, "Firebase is not Ready to use for Analytics."}, Case{true, true, nullptr}}) {
        // A new world per case keeps the recorded calls and console lines of one case out of the
        // next.
        MonetizationWorld m;
        m.facade().enableFirebaseLogs = c.logsOn;
        m.firebase()._FirebaseOkToUse = c.ready;
        m.facade().logEvent("Tapped");
        EXPECT_EQ(m.byteBrew->calls, std::vector<std::string>{"custom Tapped"});
        if (c.line) {
            EXPECT_TRUE(m.logged(c.line)) << c.line;
            EXPECT_TRUE(m.analytics->events.empty());
        } else {
            EXPECT_EQ(m.analytics->names(), std::vector<std::string>{"Tapped"});
            EXPECT_TRUE(m.logged("FBEvent Loged: Tapped"));
        }
    }
}

// The parameter name is given in both text calls, so it is the empty value alone that strips the
// parameter from the first event.
TEST(AnalyticsCustomEvents, EmptyTextParameterSendsTheBareEventAndIntegerEventsSkipByteBrew) {
    MonetizationWorld m;
    m.firebase()._FirebaseOkToUse = true;
    const std::string param = "Where";
    m.facade().logEventWithStringValueParameter("Opened", &param, "");
    ASSERT_EQ(m.analytics->events.size(), 1u);
    EXPECT_TRUE(m.analytics->events[0].parameters.empty());
    m.facade().logEventWithStringValueParameter("Opened", &param, "Menu");
    EXPECT_TRUE(m.logged("FBEvent Loged Parameterized: Opened Where Menu"));
    // This text is also the beginning of the Menu line logged just above, so the expected zero
    // relies on count matching whole lines, not prefixes.
    EXPECT_EQ(m.w->console.count("Vantrel: FBEvent Loged Parameterized: Opened Where "), 0u);

    // Drops whatever the two text events left behind, so that the emptiness check speaks for the
    // integer event alone.
    m.byteBrew->calls.clear();
    m.facade().logEventWithIntValueParameter("Coins", &param, 30);
    EXPECT_TRUE(m.byteBrew->calls.empty());
    EXPECT_EQ(params(m.analytics->events.back()), (std::vector<std::pair<std::string, Value>>{{"Where", int64_t{30}}}));
    EXPECT_TRUE(m.logged("FBEvent Loged Parameterized: Coins Where 30"));
}

// The first call is refused because Firebase is not ready, yet level 7 and Boss must already be
// stored. If the fields were set after the gate, ad reports sent once Firebase is ready would name
// the wrong level.
TEST(AnalyticsProgression, LevelFieldsAreTakenBeforeTheGatesAndCarriedByLaterAdReports) {
    MonetizationWorld m;
    m.facade().logLevelProgression(FM::LevelStatus::LevelFailed, FM::LevelType::Boss, 7,
                                   FM::LevelFailReason::OutOfTime);
    EXPECT_TRUE(m.logged("ProgressionEvent::LevelFailed:Boss:7: OutOfTime"));
    EXPECT_TRUE(m.logged("Firebase has issues cannot log Event."));
    EXPECT_TRUE(m.analytics->events.empty());
    EXPECT_EQ(m.firebase().currentLevelNumber, 7);
    EXPECT_EQ(m.firebase().currentLevelType, "Boss");

    m.firebase()._FirebaseOkToUse = true;
    m.facade().logLevelProgression(FM::LevelStatus::LevelStart, FM::LevelType::Classic, 3,
                                   FM::LevelFailReason::NotApplicable);
    // Exactly one name is expected: the refused LevelFailed is dropped, not kept and sent when
    // Firebase becomes ready.
    ASSERT_EQ(m.analytics->names(), std::vector<std::string>{"LevelStart"});
    EXPECT_EQ(params(m.analytics->events[0]),
              (std::vector<std::pair<std::string, Value>>{
                  {"LevelType", "Classic"}, {"LevelNo", int64_t{3}}, {"LevelFailReason", "NotApplicable"}}));
}

// Without an AdValue the source, unit, currency and revenue are all the text N.A, so Revenue is a
// string in a request and a double in a paid report. LevelNo -1 and LevelType Default are what a
// report carries before any level progression was logged.
TEST(AnalyticsAdReports, AdmobReportsCarryTheSinglePrecisionRevenueAndNotApplicableOtherwise) {
    MonetizationWorld m;
    m.firebase()._FirebaseOkToUse = true;
    m.firebase().logAdmobData(FM::AdStatus::AdRequest, FM::AdFormats::Interestitial, "", nullptr);
    EXPECT_EQ(params(m.analytics->events[0]),
              (std::vector<std::pair<std::string, Value>>{{"Placeholder", ""},
                                                          {"LevelNo", int64_t{-1}},
                                                          {"AdSource", "N.A"},
                                                          {"AdPlatform", "Admob"},
                                                          {"AdUnitName", "N.A"},
                                                          {"Currency", "N.A"},
                                                          {"Revenue", "N.A"},
                                                          {"LevelType", "Default"},
                                                          {"AdFormat", "Interestitial"}}));
    // The amount is in micros: 1'500'000 / 1'000'000 = 1.5, which single precision holds exactly,
    // so the comparison below can be exact.
    snipwell::gma::AdValue value{1'500'000, "EUR"};
    m.firebase().logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::Banner, "GamePlay", &value);
    const auto paid = params(m.analytics->events[1]);
    EXPECT_EQ(m.analytics->events[1].name, "AdPaid");
    // The indexes are positions in the nine-entry list above: 5 is Currency, 6 Revenue and 8
    // AdFormat. Reordering the parameters breaks these lines as well.
    EXPECT_EQ(paid[5], (std::pair<std::string, Value>{"Currency", "EUR"}));
    EXPECT_EQ(paid[6], (std::pair<std::string, Value>{"Revenue", 1.5}));
    EXPECT_EQ(paid[8], (std::pair<std::string, Value>{"AdFormat", "Banner"}));
    EXPECT_TRUE(m.logged("Admob Ad Data Log Successful"));

    // 1 micro in single precision, widened: not 0.000001.
    EXPECT_EQ(vantrel::admobRevenue(1), static_cast<double>(1.0f / 1000000.0f));
    // The nearest float to one millionth is about 2.5e-15 below it. The tolerance of 1e-22 is far
    // smaller than that gap, so a calculation done in double precision would fail here.
    EXPECT_NEAR(vantrel::admobRevenue(1), 0.0000009999999974752427, 1e-22);
    EXPECT_NE(vantrel::admobRevenue(1), 0.000001);
}

// A MAX request ignores both the placeholder and the info it is given: GamePlay, NetX and unit-7
// all come out as N.A. Its currency is USD even so, where an AdMob request says N.A.
TEST(AnalyticsAdReports, MaxReportsFollowTheirOwnRules) {
    MonetizationWorld m;
    m.firebase()._FirebaseOkToUse = true;
    const auto info = maxInfo();
    m.firebase().logMaxAdData(FM::AdStatus::AdRequest, FM::AdFormats::Interestitial, "GamePlay", &info);
    EXPECT_EQ(params(m.analytics->events[0]),
              (std::vector<std::pair<std::string, Value>>{{"Placeholder", "N.A"},
                                                          {"LevelNo", int64_t{-1}},
                                                          {"AdSource", "N.A"},
                                                          {"AdPlatform", "Max"},
                                                          {"AdUnitName", "N.A"},
                                                          {"Currency", "USD"},
                                                          {"Revenue", "N.A"},
                                                          {"LevelType", "Default"},
                                                          {"AdFormat", "Interestitial"}}));
    EXPECT_TRUE(m.logged("Max Request Data Log Successful"));

    // Any status shown here other than a request takes its placeholder from the argument and its
    // source, unit and revenue from the info. AdFormat still comes from the enum, hence MedRect
    // and not the MREC held in the info.
    m.firebase().logMaxAdData(FM::AdStatus::AdClick, FM::AdFormats::MedRect, "MainMenu", &info);
    EXPECT_EQ(params(m.analytics->events[1]), (std::vector<std::pair<std::string, Value>>{{"Placeholder", "MainMenu"},
                                                                                          {"LevelNo", int64_t{-1}},
                                                                                          {"AdSource", "NetX"},
                                                                                          {"AdPlatform", "Max"},
                                                                                          {"AdUnitName", "unit-7"},
                                                                                          {"Currency", "USD"},
                                                                                          {"Revenue", 0.0125},
                                                                                          {"LevelType", "Default"},
                                                                                          {"AdFormat", "MedRect"}}));

    // A null info is accepted only for a request. With another status the report is logged as an
    // error and dropped, so the count stays at the two events sent above.
    m.firebase().logMaxAdData(FM::AdStatus::AdImpression, FM::AdFormats::Banner, "x", nullptr);
    EXPECT_TRUE(m.logged("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration."));
    EXPECT_EQ(m.analytics->events.size(), 2u);
}

// The switch stays off throughout and only readiness changes, so the second call getting through
// shows which gate applies. The first call used revenue 0.0125 and the only event carries 0.5, so
// the refused one was not held back for later.
TEST(AnalyticsAdReports, TheMaxImpressionRevenueEventIgnoresTheCustomLogSwitchButNeedsReadiness) {
    MonetizationWorld m;
    m.facade().enableFirebaseLogs = false;
    m.firebase().logMaxImpressionRevenue(maxInfo());
    EXPECT_TRUE(m.analytics->events.empty());
    m.firebase()._FirebaseOkToUse = true;
    m.firebase().logMaxImpressionRevenue(maxInfo(0.5));
    ASSERT_EQ(m.analytics->names(), std::vector<std::string>{"ad_impression"});
    // Here the format is the network's own text MREC, unlike the AdPaid family of reports, which
    // use the enum's name.
    EXPECT_EQ(params(m.analytics->events[0]), (std::vector<std::pair<std::string, Value>>{{"ad_platform", "AppLovin"},
                                                                                          {"ad_source", "NetX"},
                                                                                          {"ad_unit_name", "unit-7"},
                                                                                          {"ad_format", "MREC"},
                                                                                          {"value", 0.5},
                                                                                          {"currency", "USD"}}));
}

// Six formats go in and five markers come out in session 1: Banner and MedRect share
// D0_Banner_Imp, which therefore appears twice, and the rewarded interstitial has none. Session 2
// must send nothing at all.
TEST(PaidImpressions, FirstSessionMarkersGoOutOnlyInSessionOneAndNeverForRewardedInterstitials) {
    for (const int session : {1, 2}) {
        MonetizationWorld m;
        m.firebase()._FirebaseOkToUse = true;
        m.firebase().SDKsessionNumber = session;
        for (const auto f : {FM::AdFormats::Banner, FM::AdFormats::MedRect, FM::AdFormats::Interestitial,
                             FM::AdFormats::RewardedVideo, FM::AdFormats::OpenAd, FM::AdFormats::RewardedInterestitial})
            vantrel::reportFirstSessionImpression(f);
        const std::vector<std::string> expected =
            session == 1 ? std::vector<std::string>{"D0_Banner_Imp", "D0_Banner_Imp", "D0_Inter_Imp", "D0_RV_Imp",
                                                    "D0_OpenAd_Imp"}
                         : std::vector<std::string>{};
        EXPECT_EQ(m.analytics->names(), expected) << "session " << session;
    }
}

// One paid report fans out to several services with different gates. AppsFlyer needs only its own
// start, while ByteBrew's ad call waits for Firebase here, although its copies of custom events do
// not.
TEST(PaidImpressions, AMaxBigBannerPaidWhileFirebaseIsNotReadyReachesAppsFlyerButNotByteBrew) {
    MonetizationWorld m;
    // Any session but the first will do: it keeps the D0_Banner_Imp marker out of the exact event
    // list checked at the end.
    m.firebase().SDKsessionNumber = 2;
    auto& bridge = vantrel::Vantrel_AppsFlyer::Instance();
    bridge.initAppsFlyer(false);
    m.byteBrew->calls.clear();
    vantrel::reportMaxPaid(FM::AdFormats::MedRect, maxInfo());
    EXPECT_TRUE(m.byteBrew->calls.empty());
    EXPECT_TRUE(m.analytics->events.empty());
    ASSERT_EQ(m.appsFlyer->revenues.size(), 1u);
    // This refers into the recorded revenues, so it is read before the next report, which may add
    // to them.
    const auto& r = m.appsFlyer->revenues[0];
    EXPECT_EQ(r.network, "NetX");
    EXPECT_EQ(r.mediation, snipwell::appsflyer::MediationNetwork::ApplovinMax);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.extra, (std::map<std::string, std::string>{{"ad_type", "MREC"}, {"ad_unit", "unit-7"}}));

    m.firebase()._FirebaseOkToUse = true;
    vantrel::reportMaxPaid(FM::AdFormats::MedRect, maxInfo());
    // The order is part of the check: the revenue event goes first, then the catalogue's AdPaid.
    // ByteBrew has the big banner filed as a plain Banner.
    EXPECT_EQ(m.analytics->names(), (std::vector<std::string>{"ad_impression", "AdPaid"}));
    EXPECT_EQ(m.byteBrew->calls, std::vector<std::string>{"ad Banner default unit-7 NetX"});
}

// Instance() hands back a usable object even when the scene holds no bridge component, so callers
// need no null check. ObjAddedToScene is what tells the two apart, and both starting and reporting
// must stop at it with a log line and no SDK call.
TEST(AppsFlyerBridge, ABareInstanceRefusesToStartOrReport) {
    // A null scene leaves the world without the usual one, so that the next line can load a facade
    // with no bridge beside it.
    MonetizationWorld m(nullptr);
    m.w->loadText(R"({"objects": [{"name": "Vantrel", "components": [{"type": "Vantrel", "EnableLogs": true}]}]})");
    auto& bare = vantrel::Vantrel_AppsFlyer::Instance();
    EXPECT_FALSE(bare.ObjAddedToScene);
    bare.initAppsFlyer(true);
    EXPECT_TRUE(m.logged("AppsFlyer Obj is Not Added to Scene."));
    EXPECT_TRUE(m.appsFlyer->calls.empty());
    bare.trackAdmobRevenue({1'500'000, "USD"});
    EXPECT_TRUE(m.logged("Either AppsFlyer SDK is not Inited or AppsFlyer Vantrel Obj is Not Placed in Scene"));
    EXPECT_TRUE(m.appsFlyer->revenues.empty());
}

// Test mode is set before the start because both debug flags are passed on during it. The expected
// list fixes the order too: debug flag, then initSDK, startSDK, and ad revenue only after the SDK
// has been started.
TEST(AppsFlyerBridge, ThePlacedBridgeStartsTheSdkAndReportsAdmobRevenueInSinglePrecision) {
    MonetizationWorld m;
    m.facade().isTestModeEnabled = true;
    auto& bridge = vantrel::Vantrel_AppsFlyer::Instance();
    EXPECT_TRUE(bridge.ObjAddedToScene);
    bridge.initAppsFlyer(false);
    EXPECT_EQ(m.appsFlyer->calls, (std::vector<std::string>{"setIsDebug 1", "initSDK dev-key app-id listener",
                                                            "startSDK", "startAdRevenue", "setAdRevenueDebug 1"}));
    bridge.trackAdmobRevenue({1, "JPY"});
    ASSERT_EQ(m.appsFlyer->revenues.size(), 1u);
    EXPECT_EQ(m.appsFlyer->revenues[0].network, "Admob");
    EXPECT_EQ(m.appsFlyer->revenues[0].mediation, snipwell::appsflyer::MediationNetwork::GoogleAdMob);
    // Compared with admobRevenue itself, so AppsFlyer and the analytics reports cannot drift apart
    // in rounding. AdMob revenue carries no extra fields, whereas MAX adds ad_type and ad_unit.
    EXPECT_EQ(m.appsFlyer->revenues[0].revenue, vantrel::admobRevenue(1));
    EXPECT_TRUE(m.appsFlyer->revenues[0].extra.empty());
}

TEST(AppsFlyerBridge, RequestResponsesAreSubscribedOnTheFirstFrameAndReportedOnTheMainThread) {
    MonetizationWorld m;
    // Needed before the raise: the bridge subscribes during this frame, and an event raised
    // earlier would find no listener.
    m.w->frames(1);
    // Raising only queues the response. The handler's log line and its AFLog call appear when the
    // next frame runs, which keeps them on the main thread whichever thread raised the event.
    m.appsFlyer->OnRequestResponse.raise({"launch", 200, ""});
    EXPECT_FALSE(m.logged("AppsFlyerOnRequestResponse status code 200")) << "handed to the next frame";
    m.w->frames(1);
    EXPECT_TRUE(m.logged("AppsFlyerOnRequestResponse status code 200"));
    EXPECT_EQ(m.appsFlyer->calls.back(), "AFLog AppsFlyerOnRequestResponse| status code 200");
}

// The two calls made while the SDK is not ready are dropped rather than queued: the final list
// holds only the two made afterwards, with the open ad once.
TEST(ByteBrewBridge, StartWritesBothFlagsAndEveryOtherCallWaitsForTheEndOfInitialisation) {
    MonetizationWorld m;
    m.byteBrew->ready = false;
    auto& bb = vantrel::Vantrel_ByteBrew::Instance();
    bb.initByteBrew();
    // The two flags are printed with nothing between them, so TrueFalse is a True followed by a
    // False.
    EXPECT_TRUE(m.w->console.has("Is byte bre Init TrueFalse"));
    bb.logSimpleEvent("x");
    bb.trackOpenAd("id", "Admob");
    EXPECT_TRUE(m.byteBrew->calls.empty());
    // Readiness is flipped on the fake with no second initByteBrew, so the bridge has to ask for
    // it at call time instead of remembering the answer it got at start.
    m.byteBrew->ready = true;
    bb.trackOpenAd("id", "Admob");
    bb.levelCompleted("Classic", "4");
    // An open ad is filed under Interstitial, with OpenAd as the next field, and the level number
    // travels as text.
    EXPECT_EQ(m.byteBrew->calls,
              (std::vector<std::string>{"ad Interstitial OpenAd id Admob", "progression Classic LevelNo 4"}));
}

}  // namespace
