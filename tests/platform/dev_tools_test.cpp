// The developer tools over the game: the event pane's rows (newest, filtered by service, failures
// marked) and its keys; the sandbox panel's controls reaching the live stand-ins and the event log,
// the file it saves reproducing them, its fetch of remote values, and the input it takes while open.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/devtools/dev_tools.h"
#include "platform/devtools/event_pane.h"
#include "platform/devtools/event_pane_model.h"
#include "platform/devtools/sandbox_panel.h"
#include "platform/devtools/sandbox_writer.h"
#include "platform/firebase/simulated_remote_config.h"
#include "platform/googlemobileads/simulated_consent.h"
#include "platform/googlemobileads/simulated_google_mobile_ads.h"
#include "platform/reachability/simulated_reachability.h"
#include "platform/runtime/service_runtime.h"
#include "platform/simulated_platform.h"
#include "platform/test_ads/test_ad_overlay.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using snipwell::EventPaneModel;
using snipwell::EventPaneRow;
using snipwell::SandboxControls;
using Id = SandboxControls::Id;

// ---- the pane's rows ----

struct RowCase {
    const char* name;
    // One record as it stands in the log, without its line break.
    const char* line;
    const char* service;
    const char* kind;
    const char* event;
    const char* outcome;
    const char* parameters;  // a part of them
    bool failure;
};

class EventPaneRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(EventPaneRows, ShowTheColumnsAndMarkFailures) {
    const RowCase& c = GetParam();
    const EventPaneRow row = snipwell::eventPaneRow(c.line);
    EXPECT_EQ(row.service, c.service);
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.event, c.event);
    EXPECT_EQ(row.outcome, c.outcome);
    // Looked for as a part of the text, so a case names just the piece it is about.
    EXPECT_NE(row.parameters.find(c.parameters), std::string::npos) << row.parameters;
    EXPECT_EQ(row.failure, c.failure);
}

// A row counts as failed for an error in its parameters, even when the event is called onLoaded
// and was delivered, for a true `faulted`, for the outcomes throttled and lost, and for a line
// that is not a JSON object. The text "NoError" is no failure. A field after the outcome joins the
// parameters, as `initialized=true` does.
INSTANTIATE_TEST_SUITE_P(
    Lines, EventPaneRows,
    ::testing::Values(
        RowCase{
            "loaded",
            R"({"service":"admob","event":"LoadRewardedAd.onLoaded","kind":"callback","time":3.25,"parameters":{"adUnitId":"u1"},"outcome":"delivered"})",
            "admob", "callback", "LoadRewardedAd.onLoaded", "delivered", "adUnitId=u1", false},
        RowCase{
            "noFill",
            R"({"service":"max","event":"REWARDED.OnAdLoadFailedEvent","kind":"callback","time":1,"parameters":{"adUnitId":"r","error":{"code":204,"message":"No Fill"}},"outcome":"delivered"})",
            "max", "callback", "REWARDED.OnAdLoadFailedEvent", "delivered", R"(error={"code":204)", true},
        RowCase{
            "loadAnswerWithError",
            R"({"service":"admob","event":"LoadInterstitialAd.onLoaded","kind":"callback","time":1,"parameters":{"error":{"code":3}},"outcome":"delivered"})",
            "admob", "callback", "LoadInterstitialAd.onLoaded", "delivered", "error=", true},
        RowCase{
            "noErrorIsNoFailure",
            R"({"service":"review","event":"RequestReviewFlow.done","kind":"callback","time":1,"parameters":{"error":"NoError"},"outcome":"delivered"})",
            "review", "callback", "RequestReviewFlow.done", "delivered", "error=NoError", false},
        RowCase{
            "throttled",
            R"({"service":"remoteconfig","event":"FetchAsync","kind":"call","time":1,"parameters":{"cacheExpirationSeconds":0},"outcome":"throttled"})",
            "remoteconfig", "call", "FetchAsync", "throttled", "cacheExpirationSeconds=0", true},
        RowCase{
            "lost",
            R"({"service":"max","event":"INTER.OnAdHiddenEvent","kind":"callback","time":1,"parameters":{},"outcome":"lost"})",
            "max", "callback", "INTER.OnAdHiddenEvent", "lost", "", true},
        RowCase{
            "faultedTask",
            R"({"service":"remoteconfig","event":"ActivateAsync.done","kind":"callback","time":1,"parameters":{"activated":false,"faulted":true},"outcome":"delivered"})",
            "remoteconfig", "callback", "ActivateAsync.done", "delivered", "faulted=true", true},
        RowCase{
            "fieldsAfterOutcome",
            R"({"service":"bytebrew","event":"NewCustomEvent","kind":"call","time":1,"parameters":{"eventName":"x"},"outcome":"sent","initialized":true})",
            "bytebrew", "call", "NewCustomEvent", "sent", "initialized=true", false},
        RowCase{"notJson", "{\"service\":\"adm", "?", "", "(unreadable line: {\"service\":\"adm)", "", "", true},
        RowCase{"notAnObject", "[1,2]", "?", "", "(unreadable line: [1,2])", "", "", true}),
    [](const auto& p) { return std::string(p.param.name); });

// Builds a finished record whose event is named after its number, such as E28, so a test can tell
// which ones were kept. The line break matters: the model takes a record in only once its line has
// ended.
std::string line(const std::string& service, int n) {
    return json{{"service", service}, {"event", "E" + std::to_string(n)}, {"kind", "call"},
                {"time", n},          {"parameters", json::object()},     {"outcome", "done"}}
               .dump() +
           "\n";
}

// Keeps the order of the rows, so the comparisons check the order as well as the choice.
std::vector<std::string> events(const std::vector<const EventPaneRow*>& rows) {
    std::vector<std::string> out;
    for (const EventPaneRow* r : rows) out.push_back(r->service + " " + r->event);
    return out;
}

TEST(EventPaneModel, KeepsTheNewestPerServiceAndCyclesTheFilter) {
    EventPaneModel model(10);
    std::string bytes;
    // The three consent records come first and are followed by thirty from admob. With room for
    // ten, the newest overall are admob E20 to E29, and consent survives only if each service has
    // its own store.
    for (int i = 0; i < 3; ++i) bytes += line("consent", i);
    for (int i = 0; i < 30; ++i) bytes += line("admob", i);
    // Pieces that cut lines anywhere, the last one unfinished.
    bytes += "{\"service\":\"max\"";
    // Seven bytes at a time is far shorter than a record, so each one arrives in several pieces;
    // substr shortens the last piece at the end of the text.
    for (size_t at = 0; at < bytes.size(); at += 7) model.feed(std::string_view(bytes).substr(at, 7));

    // The newest rows come with the oldest of them first, so asking for two gives E28 and then
    // E29.
    EXPECT_EQ(events(model.newest(2)), (std::vector<std::string>{"admob E28", "admob E29"}));
    EXPECT_EQ(model.newest(100).size(), 10u) << "no more than the capacity";
    // The cycle starts at no filter and then goes to admob, although consent was fed first: the
    // order of arrival does not decide it. The unfinished max line is not offered yet.
    model.cycleFilter(+1);
    EXPECT_EQ(model.filter(), "admob");
    model.cycleFilter(+1);
    EXPECT_EQ(model.filter(), "consent");
    // Long gone from the newest overall, still the newest of their service.
    EXPECT_EQ(events(model.newest(5)), (std::vector<std::string>{"consent E0", "consent E1", "consent E2"}));
    model.cycleFilter(+1);
    EXPECT_EQ(model.filter(), "") << "back to every service";
    // Stepping back from the unfiltered state wraps round to the last service.
    model.cycleFilter(-1);
    EXPECT_EQ(model.filter(), "consent");

    const uint64_t before = model.version();
    // Completes the piece left over from the feeding loop. The record has no kind, time or outcome
    // and still has to give a row.
    model.feed(",\"event\":\"Late\"}\n");
    EXPECT_GT(model.version(), before);
    model.cycleFilter(+1);
    // The same step from consent led back to every service before; now max lies between them.
    EXPECT_EQ(model.filter(), "max") << "a service seen since joins the cycle";
    EXPECT_EQ(events(model.newest(5)), (std::vector<std::string>{"max Late"})) << "the part line, once finished";
}

// ---- the tools in a world with the whole simulated platform ----

struct Tools {
    explicit Tools(snipwell::Sandbox sandbox = {}) {
        w.console.setEcho(false);
        snipwell::PlatformOptions options;
        // The same sandbox goes to the platform here and to the tools below, so the panel starts
        // out showing the settings the services run with.
        options.sandbox = sandbox;
        options.assetsDir = SNIPWELL_ASSETS_DIR;
        platform = std::make_unique<snipwell::SimulatedPlatform>(*w.world, w.dataDir.path(), w.console, options);
        tools = snipwell::installDevTools(*w.world, *platform, sandbox, w.dataDir.path());
        // These two handlers stay subscribed for the life of the struct and keep only the latest
        // answer: the error code for a failed load, 0 for a filled one.
        subs.push_back(platform->appLovinMax().Interstitial.OnAdLoadFailedEvent.subscribe(
            [this](const std::string&, const snipwell::max::ErrorInfo& e) { maxCode = e.Code; }));
        subs.push_back(platform->appLovinMax().Interstitial.OnAdLoadedEvent.subscribe(
            [this](const std::string&, const snipwell::max::AdInfo&) { maxCode = 0; }));
        // The key is set before the SDK starts, and the second that follows lets the start finish
        // before a test loads an ad.
        platform->appLovinMax().SetSdkKey("key");
        platform->appLovinMax().InitializeSdk();
        w.runFor(1.0);
    }
    SandboxControls& controls() { return tools.panel->controls(); }
    /// What a MAX interstitial load answers: 0 filled, else the error code.
    std::optional<int> maxLoad() {
        // Cleared first, so a load that is never answered gives an empty result and not the code
        // of the load before it.
        maxCode.reset();
        platform->appLovinMax().LoadInterstitial("inter-unit");
        w.runFor(2.0);
        return maxCode;
    }
    // The same question put to AdMob, whose answer comes to a callback of this one call. The
    // callback writes to a local, so it has to arrive within the two seconds run below.
    std::optional<int> admobLoad() {
        std::optional<int> code;
        platform->googleMobileAds().LoadInterstitialAd(
            "ca-app-pub-1234567890123456/1234567890", {},
            [&](auto, std::optional<snipwell::gma::LoadAdError> e) { code = e ? e->code : 0; });
        w.runFor(2.0);
        return code;
    }
    // Reads the whole file again on each call and keeps its order, so back() is the service's
    // latest record. This works while the platform is running because records reach the disk as
    // they are appended.
    std::vector<json> log(const std::string& service) const {
        std::vector<json> out;
        std::ifstream in(w.dataDir.path() / "events.jsonl");
        // Needs whole lines only: a partial one makes parse throw, and a const json must hold the
        // key that operator[] asks for.
        for (std::string l; std::getline(in, l);)
            if (const json j = json::parse(l); j["service"] == service) out.push_back(j);
        return out;
    }
    // Gives the text the panel shows for a control. A missing control yields a marker, so a
    // comparison fails with a readable message.
    std::string value(Id id) {
        for (const auto& c : controls().controls())
            if (c.id == id) return c.value;
        return "(no such control)";
    }
    // The injected key is handled in the frame run here, so its effect can be checked as soon as
    // this returns.
    void press(engine::Key key) {
        w.world->system<engine::Keys>().injectKey(key);
        w.frames(1);
    }

    // Declared first, so the world, its console and its data folder are built before the platform
    // and the tools that refer to them, and destroyed after them. The types are registered while
    // the world is made, ahead of the objects the constructor body adds.
    testing_support::TestWorld w{[](engine::TypeRegistry& r) {
        snipwell::registerTestAdTypes(r);
        snipwell::registerDevToolTypes(r);
    }};
    // Stands before `tools`, which was installed on it and is therefore destroyed before it.
    std::unique_ptr<snipwell::SimulatedPlatform> platform;
    snipwell::DevTools tools;
    std::optional<int> maxCode;
    // Declared last and so destroyed first, while the platform whose events they listen to still
    // exists.
    std::vector<engine::Connection> subs;
};

// One control moved `times` steps in `direction`, the setting and value the last log record must
// name, and a check that the running service follows.
struct ControlCase {
    const char* name;
    Id id;
    int direction;
    int times;
    const char* setting;
    // A null here stands for a setting that was switched off again, as in admobErrorOffAgain.
    json value;
    // Runs on the same Tools after the steps, so it sees the services as the panel left them, with
    // no restart in between.
    std::function<void(Tools&)> effect;
};

class SandboxPanelControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(SandboxPanelControls, ReachTheRunningServicesAndTheEventLog) {
    const ControlCase& c = GetParam();
    Tools t;
    // Each step goes through the panel's controls as a key press would; only the record of the
    // last one is compared below.
    for (int i = 0; i < c.times; ++i) t.controls().step(c.id, c.direction);
    const std::vector<json> lines = t.log("sandbox");
    // back() on an empty vector is undefined, so the test must stop here if nothing was logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], c.setting);
    EXPECT_EQ(lines.back()["kind"], "panel");
    EXPECT_EQ(lines.back()["outcome"], "changed");
    EXPECT_EQ(lines.back()["parameters"]["value"], c.value);
    c.effect(t);
}

// The error controls are rings that include "off". For AdMob, one step back from off lands on code
// 3 and five steps forward return to off, which is logged as null. The fault and thread controls
// each reach several services with a single step.
INSTANTIATE_TEST_SUITE_P(
    Table, SandboxPanelControls,
    ::testing::Values(
        ControlCase{"offline", Id::Connection, +1, 1, "offline", true,
                    [](Tools& k) {
                        EXPECT_FALSE(k.platform->reachability().isReachable());
                        // The load is still answered while offline, with an error of its own and
                        // not with silence.
                        EXPECT_EQ(k.maxLoad(), -1009);
                    }},
        ControlCase{"maxNoFillError", Id::MaxLoadError, +1, 1, "max.error", 204,
                    [](Tools& k) { EXPECT_EQ(k.maxLoad(), 204); }},
        ControlCase{"maxFillRateZero", Id::MaxFill, +1, 4, "max.fillRate", 0.0,
                    [](Tools& k) {
                        EXPECT_EQ(k.value(Id::MaxFill), "0%");
                        // A fill rate of zero gives the same code as the forced no-fill error of
                        // the case above, though no error is set.
                        EXPECT_EQ(k.maxLoad(), 204);
                    }},
        ControlCase{"admobErrorBackwards", Id::AdmobLoadError, -1, 1, "admob.error", 3,
                    [](Tools& k) { EXPECT_EQ(k.admobLoad(), 3); }},
        ControlCase{"admobErrorOffAgain", Id::AdmobLoadError, +1, 5, "admob.error", nullptr,
                    [](Tools& k) { EXPECT_EQ(k.admobLoad(), 0); }},
        ControlCase{"admobShowError", Id::AdmobShowError, +1, 4, "admob.showError", 3,
                    [](Tools& k) { EXPECT_EQ(k.platform->googleMobileAds().settings().defaults.forcedShowError, 3); }},
        ControlCase{"maxShowError", Id::MaxShowError, +1, 1, "max.showError", -4205,
                    [](Tools& k) { EXPECT_EQ(k.platform->appLovinMax().settings().defaults.forcedShowError, -4205); }},
        ControlCase{"sdkWorker", Id::Thread, +1, 1, "thread", "worker",
                    [](Tools& k) {
                        // The one thread control must reach each of these services, and the
                        // streamed name tells which one was left behind.
                        for (const char* s : {"admob", "max", "consent", "remoteconfig"})
                            EXPECT_EQ(k.platform->runtime().steering(s).thread, snipwell::DeliveryThread::Worker) << s;
                    }},
        ControlCase{
            "duplicateCallbacks", Id::Fault, +1, 1, "faults",
            json{{"callback", "*"}, {"fault", "duplicate"}, {"probability", 1.0}, {"services", {"admob", "max"}}},
            [](Tools& k) {
                // The repeated answer sets the code to 0 a second time, so this value cannot show
                // the duplicate; the log below does.
                EXPECT_EQ(k.maxLoad(), 0);
                const std::vector<json> max = k.log("max");
                EXPECT_EQ(max.back()["event"], "INTER.OnAdLoadedEvent");
                EXPECT_EQ(max.back()["outcome"], "delivered again");
            }},
        ControlCase{"consentRequired", Id::ConsentStatus, +1, 1, "consent.status", "Required",
                    [](Tools& k) { EXPECT_EQ(k.platform->consent().settings().status, "Required"); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SandboxPanelSave, TheFileReproducesTheChangesWhenLoadedAgain) {
    std::string saved;
    nlohmann::ordered_json written;
    {
        Tools t;
        // Each control is moved one step from its default, so a setting the file loses would show
        // up as a default in the second run.
        t.controls().step(Id::MaxLoadError, +1);
        t.controls().step(Id::AdmobFill, +1);
        t.controls().step(Id::Thread, +1);
        t.controls().step(Id::Fault, +1);
        t.controls().step(Id::FaultChance, +1);
        t.controls().step(Id::ConsentStatus, +1);
        t.controls().step(Id::RemoteValue, +1);
        t.controls().activate(Id::Save);
        EXPECT_EQ(t.log("sandbox").back()["outcome"], "saved");
        saved = t.controls().saveFile().string();
        EXPECT_NE(t.controls().status().find("--sandbox " + saved), std::string::npos) << t.controls().status();
        // The settings are compared as JSON, which covers all that the writer puts out in a single
        // comparison.
        written = snipwell::sandboxToJson(t.controls().sandbox());

        std::vector<std::string> errors;
        // Uses the loader for sandbox files and not the panel's own memory, so the file has to be
        // complete and valid by itself.
        const snipwell::Sandbox loaded = snipwell::loadSandbox(saved, errors);
        ASSERT_TRUE(errors.empty()) << errors[0];
        EXPECT_EQ(snipwell::sandboxToJson(loaded), written);

        // A run started from the file has the panel's settings, in its services and on its panel.
        Tools again(loaded);
        EXPECT_EQ(again.maxLoad(), 204);
        // Both Tools are alive at this point, so the panel that was changed and the panel started
        // from its file can be compared control by control.
        for (Id id : {Id::MaxLoadError, Id::AdmobFill, Id::Thread, Id::Fault, Id::FaultChance, Id::ConsentStatus,
                      Id::RemoteKey, Id::RemoteValue})
            EXPECT_EQ(again.value(id), t.value(id)) << static_cast<int>(id);
        EXPECT_EQ(again.platform->runtime().steering("max").faults.back().fault, snipwell::CallbackFault::Duplicate);
        EXPECT_EQ(again.platform->runtime().steering("max").faults.size(), 1u) << "the panel's rule, not a copy added";
        // The thread setting also covers a service that the table of controls above does not list.
        EXPECT_EQ(again.platform->runtime().steering("update").thread, snipwell::DeliveryThread::Worker);
        EXPECT_EQ(again.platform->googleMobileAds().settings().defaults.fillRate, 0.75);
    }
}

TEST(SandboxPanelSave, EverySettingOfTheDocumentedExampleSurvivesTheRoundTrip) {
    std::vector<std::string> errors;
    const snipwell::Sandbox example = snipwell::loadSandbox(SNIPWELL_ASSETS_DIR "/sandbox.example.json", errors);
    ASSERT_TRUE(errors.empty());
    // Writes the example, parses the result and writes it again. Two equal texts show that reading
    // back loses nothing the writer put out, but a setting the writer left out would be missing
    // from both. The counts below therefore check the lists of units, changes and faults directly.
    const auto once = snipwell::sandboxToJson(example);
    const snipwell::Sandbox again = snipwell::parseSandbox(once.dump(), "/", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(snipwell::sandboxToJson(again), once);
    EXPECT_EQ(again.admob.units.size(), 2u);
    EXPECT_EQ(again.reachability.changes.size(), 2u);
    EXPECT_EQ(again.max.steering.faults.size(), 2u);
}

TEST(SandboxPanelSave, AFileThatCannotBeWrittenIsSaidSoAndNothingIsLost) {
    Tools t;
    // A directory in the file's place makes the write fail whatever rights the test runs with.
    std::filesystem::create_directory(t.controls().saveFile());  // a folder holds the name
    t.controls().step(Id::MaxLoadError, +1);
    t.controls().activate(Id::Save);
    EXPECT_EQ(t.log("sandbox").back()["outcome"], "failed");
    // rfind at position 0 tests for a prefix; the reason that follows it is left open.
    EXPECT_EQ(t.controls().status().rfind("Not saved: ", 0), 0u) << t.controls().status();
    EXPECT_EQ(t.maxLoad(), 204) << "the change itself stays";
}

/// Steps the remote value control to `key`.
void chooseRemote(Tools& t, const std::string& key) {
    // The limit of 100 steps ends the search for a key the template lacks, so the test fails in
    // the line below and does not run for ever.
    for (int i = 0; i < 100 && t.value(Id::RemoteKey) != key; ++i) t.controls().step(Id::RemoteKey, +1);
    // A fatal assertion leaves only this helper; the calling test goes on and reports its own
    // failures too.
    ASSERT_EQ(t.value(Id::RemoteKey), key);
}

TEST(SandboxPanelRemote, EditedValuesAreFetchedPastTheCacheAndThrottledByTheServer) {
    snipwell::Sandbox sandbox;
    // The server answers two fetches and refuses the third, which is the course this test takes.
    sandbox.remoteConfig.throttleAfter = 2;
    Tools t(sandbox);
    chooseRemote(t, "SDK_adTimerInter");
    EXPECT_EQ(t.value(Id::RemoteValue), "0");
    t.controls().step(Id::RemoteValue, +1);
    t.controls().step(Id::RemoteValue, +1);
    // An edited value is logged under the path of its key. The number is recorded as text: from
    // "0", two steps give "2".
    EXPECT_EQ(t.log("sandbox").back()["event"], "remoteConfig.template.SDK_adTimerInter");
    EXPECT_EQ(t.log("sandbox").back()["parameters"]["value"], "2");
    chooseRemote(t, "SDKTestMode");
    t.controls().step(Id::RemoteValue, +1);
    EXPECT_EQ(t.value(Id::RemoteValue), "true");

    // The edits so far concern only the server's template. The game's values change once the fetch
    // and the activation after it are done, and the two seconds leave time for both.
    t.controls().activate(Id::RemoteFetch);
    t.w.runFor(2.0);
    EXPECT_EQ(t.controls().status(), "Fetched and activated the server's values");
    // Asks the service and not the panel, so the value must have made the whole way through the
    // fetch.
    EXPECT_EQ(t.platform->remoteConfig().GetValue("SDK_adTimerInter").text, "2");
    EXPECT_TRUE(t.platform->remoteConfig().GetValue("SDKTestMode").BooleanValue());

    // Nothing was edited since the last fetch, yet this one must reach the server too and use up
    // the second of the two allowed. The next is then refused and the count stays at 2.
    t.controls().activate(Id::RemoteFetch);
    t.w.runFor(2.0);
    t.controls().activate(Id::RemoteFetch);
    t.w.runFor(2.0);
    EXPECT_EQ(t.controls().status(), "Fetch failed: Fetch throttled.");
    EXPECT_EQ(t.platform->remoteConfig().serverFetches(), 2);
}

TEST(SandboxPanelThread, AFetchAnsweredOnTheSdkThreadFinishesOnTheMainThreadOnce) {
    snipwell::Sandbox sandbox;
    // Sends this service's callbacks to a worker thread, so the panel has to bring the answer back
    // to the main thread before it activates.
    sandbox.steering["remoteconfig"].thread = snipwell::DeliveryThread::Worker;
    // The rule matches any callback name at probability 1, so the fetch's answer is certain to be
    // delivered twice.
    sandbox.steering["remoteconfig"].faults.push_back({"*", snipwell::CallbackFault::Duplicate, 1.0, -1, 30.0});
    Tools t(sandbox);
    chooseRemote(t, "SDK_adTimerInter");
    t.controls().step(Id::RemoteValue, +1);
    t.controls().activate(Id::RemoteFetch);
    t.w.runFor(2.0);
    EXPECT_EQ(t.controls().status().rfind("Fetched", 0), 0u) << t.controls().status();
    EXPECT_EQ(t.platform->remoteConfig().GetValue("SDK_adTimerInter").text, "1");
    // Counts the calls alone. Their completions are logged as "ActivateAsync.done", a different
    // name, and are duplicated as well.
    size_t activations = 0;
    for (const json& l : t.log("remoteconfig"))
        if (l["event"] == "ActivateAsync") ++activations;
    // The fetch's answer came twice; each asks for one activation, on the main thread.
    EXPECT_EQ(activations, 2u);
}

TEST(SandboxPanelRemote, AMissingTemplateLeavesNothingToEditAndSaysSo) {
    snipwell::Sandbox sandbox;
    sandbox.remoteConfig.templateFile = "/nonexistent/template.json";
    Tools t(sandbox);
    EXPECT_EQ(t.value(Id::RemoteKey), "(no template)");
    // With no keys to step through, the control has to put the reason in the status line and leave
    // the panel usable.
    t.controls().step(Id::RemoteKey, +1);
    EXPECT_EQ(t.controls().status(),
              "The remote config template '/nonexistent/template.json' cannot be read (no such file)");
    t.controls().activate(Id::Save);
    EXPECT_EQ(t.log("sandbox").back()["outcome"], "saved") << "the rest of the panel works on";
}

// ---- the two as the person meets them ----

/// A press target of the game under the tools, at the screen's centre.
struct GameButton {
    explicit GameButton(Tools& t) {
        engine::GameObject& o = t.w.world->createObject("GameButton");
        auto* image = o.addComponent<engine::Image>();
        image->setSize({40, 40});
        auto* touch = o.addComponent<snipwell::TestAdTouch>();
        // The handler keeps a pointer to this GameButton, so the object must stay where it was
        // built for as long as clicks are sent.
        touch->onClick = [this] { ++clicks; };
    }
    int clicks = 0;
};

// Press and release each get a frame of their own, so the game sees a button go down and come up.
// The point is the middle of a 1920 by 1080 screen, where GameButton lies.
void click(Tools& t) {
    auto& pointer = t.w.world->system<engine::PointerInput>();
    pointer.press({960, 540});
    t.w.frames(1);
    pointer.release();
    t.w.frames(1);
}

TEST(EventPane, TheKeyShowsTheNewestRecordsAndHiddenItDoesNothing) {
    Tools t;
    GameButton game(t);
    snipwell::EventPane& pane = *t.tools.pane;
    EXPECT_FALSE(pane.shown());
    EXPECT_FALSE(pane.enabled()) << "hidden, it has no frame work";

    // F9 goes through three states: the first press shows the pane, the second moves it to the top
    // and the third hides it again.
    t.press(engine::Key::F9);
    ASSERT_TRUE(pane.shown());
    // Recorded while the pane is open, and followed by a frame in which the pane takes in the new
    // record.
    t.platform->runtime().record("admob", "ShownInThePane", {}, "requested");
    t.w.frames(1);
    // Joins the texts of the whole world, because the pane draws its rows as ordinary Text
    // components. It is a lambda so that each check reads the current state.
    const auto texts = [&] {
        std::string all;
        for (const engine::Text* text : t.w.world->findComponents<engine::Text>()) all += text->text + "\n";
        return all;
    };
    EXPECT_NE(texts().find("ShownInThePane"), std::string::npos);
    // One step forward from no filter picks admob, the service of the record above.
    t.press(engine::Key::F8);
    EXPECT_NE(texts().find("filter F7/F8: admob"), std::string::npos);

    // Shown, it leaves the game its keys and the pointer.
    t.w.world->system<engine::Keys>().injectKey(engine::Key::Back);
    t.w.frames(1);
    // The key is still visible after the pane's frame, so the pane has not consumed it.
    EXPECT_TRUE(t.w.world->system<engine::Keys>().keyDown(engine::Key::Back));
    click(t);
    EXPECT_EQ(game.clicks, 1);

    t.press(engine::Key::F9);
    EXPECT_EQ(pane.place(), snipwell::EventPane::Place::Top);
    EXPECT_NE(texts().find("ShownInThePane"), std::string::npos) << "moved, with its rows";
    t.press(engine::Key::F9);
    EXPECT_FALSE(pane.shown());
    EXPECT_FALSE(pane.enabled());
    EXPECT_EQ(texts().find("ShownInThePane"), std::string::npos);
}

TEST(SandboxPanel, OpenItTakesThePointerAndTheKeysAndItsKeysWork) {
    Tools t;
    GameButton game(t);
    snipwell::SandboxPanel& panel = *t.tools.panel;
    auto& keys = t.w.world->system<engine::Keys>();
    t.press(engine::Key::F10);
    ASSERT_TRUE(panel.isOpen());
    EXPECT_TRUE(keys.blocked());
    click(t);
    EXPECT_EQ(game.clicks, 0) << "the game gets no press while the panel is open";

    // Down moves the selection to the AdMob fill rate. Right then lowers it from 100% to 75%, and
    // Left takes it back.
    t.press(engine::Key::Down);
    t.press(engine::Key::Right);
    EXPECT_EQ(t.value(Id::AdmobFill), "75%");
    t.press(engine::Key::Left);
    EXPECT_EQ(t.value(Id::AdmobFill), "100%");

    t.press(engine::Key::Back);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(keys.keyDown(engine::Key::Back)) << "the key that closed the panel is not the game's";
    // The block must go in the same frame that closes the panel, or the game would stay deaf to
    // its keys.
    EXPECT_FALSE(keys.blocked());
    click(t);
    EXPECT_EQ(game.clicks, 1);
}

TEST(SandboxPanel, TheMediationDebuggerOpensIt) {
    Tools t;
    // The panel opens within this call: no key is pressed and no frame is run before the check.
    t.platform->appLovinMax().ShowMediationDebugger();
    EXPECT_TRUE(t.tools.panel->isOpen());
    EXPECT_EQ(t.log("max").back()["event"], "ShowMediationDebugger");
}

}  // namespace
