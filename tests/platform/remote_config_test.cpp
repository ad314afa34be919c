// The Remote Config stand-in and its template: defaults, fetch then activate, the cache
// expiration, throttling, failures, persistence, and the template format's rules.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/firebase/remote_config_condition.h"
#include "platform/firebase/remote_config_template.h"
#include "platform/firebase/simulated_remote_config.h"
#include "service_test_support.h"

namespace {

using namespace snipwell::firebase;
using std::chrono::hours;
using std::chrono::seconds;

// Covers what a fetch has to tell apart: typed values under "parameters", one with useInAppDefault
// that leaves the app's default in force, and one inside a parameter group without a valueType.
// The values differ from the defaults set in make(), 60 against 0 and true against false, so a
// test can see which side answered.
constexpr const char* kTemplate = R"({"parameters": {
    "SDK_adTimerInter": {"defaultValue": {"value": "60"}, "valueType": "NUMBER"},
    "SDKTestMode": {"defaultValue": {"value": "true"}, "valueType": "BOOLEAN"},
    "SDKEnableLogs": {"defaultValue": {"useInAppDefault": true}}},
  "parameterGroups": {"Ads": {"parameters": {"SDKisBannerAdmob": {"defaultValue": {"value": "true"}}}}}})";

// Owns the runtime, the online switch and the service under test. rc is declared last, so it is
// destroyed before the runtime it was built on. Its online callback captures this, so a Config
// must stay at one address while rc lives.
struct Config {
    explicit Config(snipwell::RemoteConfigSandbox s = {}) {
        // The temporary stream closes at the end of this statement, so the whole template is on
        // disk before make() builds the service that is given its path.
        std::ofstream(rt.dir.path() / "template.json") << kTemplate;
        make(s);
    }
    void make(snipwell::RemoteConfigSandbox s) {
        // Calling make() again stands for a new launch over the same two files. The new object is
        // built before the assignment destroys the old one, so nothing here may rely on the old
        // destructor to save state.
        rc = std::make_unique<snipwell::SimulatedRemoteConfig>(rt.runtime, s, rt.dir.path() / "template.json",
                                                               rt.dir.path() / "remote_config.json",
                                                               [this] { return online; });
        // The call is asynchronous, so the advance below gives it time to finish before a test
        // reads a value. The defaults are set anew for each object, as an app would do at each
        // launch.
        rc->SetDefaultsAsync({{"SDK_adTimerInter", int64_t{0}}, {"SDKTestMode", false}, {"SDKEnableLogs", true}}, {});
        rt.advance(0.1);
    }
    /// Fetches with the layer's 12 hours, then activates; whether the fetch faulted.
    bool fetchAndActivate() {
        // Stays empty until the fetch callback runs, which keeps "no answer" apart from
        // "succeeded". The callback writes to this local by reference, so it has to run before the
        // function returns.
        std::optional<bool> faulted;
        rc->FetchAsync(hours(12), [&](const TaskResult& r) {
            faulted = r.IsFaulted;
            // Activation is requested even after a faulted fetch, so the failure tests also show
            // that activating with nothing fetched changes no value.
            rc->ActivateAsync({});
        });
        // Two seconds have to cover both the fetch and the activation started inside its callback,
        // because callers read the values right after this returns.
        rt.advance(2.0);
        EXPECT_TRUE(faulted.has_value());
        return faulted.value_or(true);
    }
    service_test::Runtime rt;
    bool online = true;
    std::unique_ptr<snipwell::SimulatedRemoteConfig> rc;
};

TEST(RemoteConfig, DefaultsUntilFetchedAndActivatedThenTheServersValues) {
    Config c;
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 0);
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").Source, ValueSource::DefaultValue);
    // A key with neither a default nor a served value reports StaticValue, which tells it apart
    // from a default that happens to be 0.
    EXPECT_EQ(c.rc->GetValue("unknown").Source, ValueSource::StaticValue);
    bool fetched = false;
    c.rc->FetchAsync(hours(12), [&](const TaskResult& r) { fetched = !r.IsFaulted; });
    c.rt.advance(2.0);
    EXPECT_TRUE(fetched);
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 0);  // fetched is not yet active
    std::optional<bool> activated;
    c.rc->ActivateAsync([&](const TaskResult&, bool a) { activated = a; });
    c.rt.advance(0.5);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 60);
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").Source, ValueSource::RemoteValue);
    EXPECT_TRUE(c.rc->GetValue("SDKTestMode").BooleanValue());
    EXPECT_TRUE(c.rc->GetValue("SDKisBannerAdmob").BooleanValue());                // from a parameter group
    EXPECT_EQ(c.rc->GetValue("SDKEnableLogs").Source, ValueSource::DefaultValue);  // useInAppDefault
    // activated still holds true from the first call, so the false expected below can come only
    // from this second callback.
    c.rc->ActivateAsync([&](const TaskResult&, bool a) { activated = a; });
    c.rt.advance(0.5);
    EXPECT_EQ(activated, false);  // nothing new
}

// The timeline is a fetch at 0 h, a new run at 11 h that is served from the cache, and a server
// fetch at 12 h. The hours are moved on the clock directly, while rt.advance gives the callbacks
// their few seconds to arrive.
TEST(RemoteConfig, AFetchWithinTwelveHoursIsServedFromTheCacheAndKeptAcrossRuns) {
    Config c;
    EXPECT_FALSE(c.fetchAndActivate());
    EXPECT_EQ(c.rc->serverFetches(), 1);
    // Opening the file this way truncates it, so from here on the template holds a single
    // parameter with the value 90. Reading 60 after this point proves that the value came from the
    // saved state.
    std::ofstream(c.rt.dir.path() / "template.json")
        << R"({"parameters": {"SDK_adTimerInter": {"defaultValue": {"value": "90"}}}})";
    c.rt.clock->advance(hours(11));
    c.make({});                                                     // a new run
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 60);  // activated values persist
    EXPECT_FALSE(c.fetchAndActivate());
    // The count belongs to the object and starts at 0 in the new run. It staying 0 means the fetch
    // was answered from what the earlier run had saved.
    EXPECT_EQ(c.rc->serverFetches(), 0);
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 60);
    // 11 h + 1 h reaches the 12-hour expiration, so the next fetch goes to the template again and
    // brings in 90.
    c.rt.clock->advance(hours(1));
    EXPECT_FALSE(c.fetchAndActivate());
    EXPECT_EQ(c.rc->serverFetches(), 1);
    EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 90);
}

TEST(RemoteConfig, TooManyFetchesAreThrottledUntilTheWindowPasses) {
    snipwell::RemoteConfigSandbox s;
    s.throttleAfter = 3;
    s.throttleWindowSeconds = 3600;
    Config c(s);
    std::vector<bool> faults;
    for (int i = 0; i < 5; ++i) {
        // A zero expiration makes a cached result too old to serve, so each turn of the loop is a
        // real request that counts toward the limit.
        c.rc->FetchAsync(seconds(0), [&](const TaskResult& r) { faults.push_back(r.IsFaulted); });
        c.rt.advance(1.0);
        // The five requests lie about a minute apart, some 300 s in total and well inside the 3600
        // s window. With throttleAfter at 3, the fourth and fifth are refused.
        c.rt.clock->advance(seconds(60));
    }
    EXPECT_EQ(faults, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(c.rc->Info().FailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(c.rc->Info().ThrottledEndTime, c.rt.clock->now());
    // The last accepted fetch was made at about 120 s and the clock now passes 3900 s, so the
    // accepted fetches have left the window and a request goes through again.
    c.rt.clock->advance(hours(1));
    c.rc->FetchAsync(seconds(0), [&](const TaskResult& r) { faults.push_back(r.IsFaulted); });
    c.rt.advance(1.0);
    EXPECT_FALSE(faults.back());
}

TEST(RemoteConfig, FailuresLeaveTheActiveValuesAlone) {
    struct Case {
        const char* name;
        bool offline, fetchFails, activateFails;
    };
    for (const Case& k : {Case{"offline", true, false, false}, Case{"server", false, true, false},
                          Case{"activate", false, false, true}}) {
        snipwell::RemoteConfigSandbox s;
        s.fetchFails = k.fetchFails;
        s.activateFails = k.activateFails;
        Config c(s);
        // The callback passed in make() reads this member when it is called, so changing it after
        // construction still takes effect for the fetch.
        c.online = !k.offline;
        const bool faulted = c.fetchAndActivate();
        // The offline and server cases fault the fetch itself. In the activate case the fetch
        // succeeds and the activation fails, so the expected fault is the opposite of
        // activateFails.
        EXPECT_EQ(faulted, !k.activateFails) << k.name;
        // The activate case is the subtle one: 60 has been fetched, yet the default 0 must still
        // be the answer.
        EXPECT_EQ(c.rc->GetValue("SDK_adTimerInter").LongValue(), 0) << k.name;
    }
}

// Text that doesn't fit the requested type reads as false or 0 instead of raising an error.
// Booleans ignore case, "12.0" is accepted as the whole number 12, and "inf" becomes 0, so it
// doesn't reach a caller as an infinite number.
TEST(ConfigValue, ReadsItsTextAsEachType) {
    EXPECT_TRUE((ConfigValue{"TRUE"}.BooleanValue()));
    EXPECT_FALSE((ConfigValue{"nope"}.BooleanValue()));
    EXPECT_EQ((ConfigValue{"12"}.LongValue()), 12);
    EXPECT_EQ((ConfigValue{"12.0"}.LongValue()), 12);
    EXPECT_EQ((ConfigValue{"x"}.LongValue()), 0);
    EXPECT_DOUBLE_EQ((ConfigValue{"2.5"}.DoubleValue()), 2.5);
    EXPECT_EQ((ConfigValue{"inf"}.DoubleValue()), 0);
}

// The name becomes the suffix of the test's name, so it has to be unique in the table and made of
// characters GoogleTest accepts there.
struct TemplateCase {
    const char* name;
    const char* text;
    /// What a device that every condition matches is served.
    std::map<std::string, std::string> served;
    std::vector<std::string> errors;
};

class Template : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(Template, ServesWhatIsValidAndNamesTheRest) {
    std::vector<std::string> errors;
    const auto t = snipwell::parseRemoteConfigTemplate(GetParam().text, errors);
    // An empty device and an empty report callback are enough, since the one condition in the
    // table is the literal "true". Both results are compared whole, so an extra served key or an
    // extra complaint fails the case as well.
    EXPECT_EQ(snipwell::serveRemoteConfig(t, {}, {}), GetParam().served);
    EXPECT_EQ(errors, GetParam().errors);
}

// A faulty parameter is dropped and named by its path, without ending the parse. In "twice", the
// definition under "parameters" supplies 1, while the one in group g adds just the complaint. In
// "conditionsRead", the condition "true" matches, so 2 replaces the default 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Template,
    ::testing::Values(
        TemplateCase{"notJson", "{", {}, {"not valid JSON"}},
        TemplateCase{"notObject", "[]", {}, {"expected a JSON object"}}, TemplateCase{"empty", "{}", {}, {}},
        TemplateCase{"valueNotText",
                     R"({"parameters": {"a": {"defaultValue": {"value": 3}}}})",
                     {},
                     {"parameters.a.defaultValue.value: expected a text (template values are texts)"}},
        TemplateCase{"missingDefault", R"({"parameters": {"a": {}}})", {}, {"parameters.a: missing defaultValue"}},
        TemplateCase{"badBoolean",
                     R"({"parameters": {"a": {"defaultValue": {"value": "yes"}, "valueType": "BOOLEAN"}}})",
                     {},
                     {R"(parameters.a.defaultValue: value "yes" is not a valid BOOLEAN)"}},
        TemplateCase{"badNumber",
                     R"({"parameters": {"a": {"defaultValue": {"value": "7x"}, "valueType": "NUMBER"}}})",
                     {},
                     {R"(parameters.a.defaultValue: value "7x" is not a valid NUMBER)"}},
        TemplateCase{"badJson",
                     R"({"parameters": {"a": {"defaultValue": {"value": "{"}, "valueType": "JSON"}}})",
                     {},
                     {R"(parameters.a.defaultValue: value "{" is not a valid JSON)"}},
        TemplateCase{"unknownType",
                     R"({"parameters": {"a": {"defaultValue": {"value": "1"}, "valueType": "INT"}}})",
                     {},
                     {R"(parameters.a.valueType: unknown type "INT")"}},
        TemplateCase{"twice",
                     R"({"parameters": {"a": {"defaultValue": {"value": "1"}}},
                          "parameterGroups": {"g": {"parameters": {"a": {"defaultValue": {"value": "2"}}}}}})",
                     {{"a", "1"}},
                     {"parameterGroups.g.parameters.a: defined twice; the first definition is served"}},
        TemplateCase{"conditionsRead",
                     R"({"conditions": [{"name": "c", "expression": "true"}], "parameters": {"a":
                          {"defaultValue": {"value": "1"}, "conditionalValues": {"c": {"value": "2"}}}}})",
                     {{"a", "2"}},
                     {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The table above runs under the suite name Table/Template, so this plain test can use Template
// without mixing two fixture classes in one suite.
TEST(Template, TheShippedTemplateIsValidAndCarriesTheLayersKeys) {
    std::vector<std::string> errors;
    const auto t = snipwell::loadRemoteConfigTemplate(SNIPWELL_ASSETS_DIR "/remote_config_template.json", errors);
    // The streamed message is evaluated only when the expectation fails, so errors[0] isn't
    // touched while the list is empty.
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(t.values.at("SDK_adTimerInter"), "0");
    EXPECT_EQ(t.values.at("FirstAdLevelCount"), "1");
}

}  // namespace

namespace conditions {

// The condition table depends on these exact values: version 1.4.2 lies between 1.4 and 1.10,
// build 41 between 40 and 100, and the first open falls after 1 May 2026.
snipwell::RemoteConfigDevice device() {
    snipwell::RemoteConfigDevice d;
    d.installId = "0123456789abcdef0123456789abcdef";
    d.firstOpen = std::chrono::system_clock::from_time_t(1'780'000'000);  // 2026-05-28T20:26:40Z
    d.appVersion = "1.4.2";
    d.appBuild = "41";
    d.platform = "android";
    d.language = "de-DE";
    return d;
}

TEST(RemoteConfigCondition, EvaluatesEachKindOfTermForTheDevice) {
    // The expressions in the table name no seed, hence the empty one here. The bounds are placed
    // 0.01 to either side of the device's own percentage, a margin far wider than the six-decimal
    // rounding of std::to_string.
    const double p = snipwell::percentOf(device().installId, "");
    const std::string below = std::to_string(p - 0.01), above = std::to_string(p + 0.01);
    // std::nullopt marks an expression that can't be evaluated, as opposed to one that is false.
    // Versions and builds compare by number: 1.4.2 is below 1.10 and 41 is below 100, although
    // plain text order would say the reverse. A list after == matches if one of its entries does.
    const std::vector<std::pair<std::string, std::optional<bool>>> cases{
        {"true", true},
        {"false", false},
        {"percent <= " + above, true},
        {"percent <= " + below, false},
        {"percent > " + below, true},
        {"percent between " + below + " and " + above, true},
        {"percent between " + above + " and 100", false},
        {"app.version.>=(['1.4'])", true},
        {"app.version.>=(['1.10'])", false},
        {"app.version.==(['1.4.2'])", true},
        {"app.version.!=(['1.4.2'])", false},
        {"app.version.contains(['.4.'])", true},
        {"app.build.<(['100'])", true},
        {"app.build.==(['40', '41'])", true},
        {"app.firstOpenTimestamp >= ('2026-05-01T00:00:00')", true},
        {"app.firstOpenTimestamp < ('2026-05-01T00:00:00')", false},
        {"device.os == 'android'", true},
        {"device.os != 'android'", false},
        {"device.language in ['en-US', 'de-DE']", true},
        {"device.language in ['en-US']", false},
        {"device.os == 'android' && app.build.>(['40'])", true},
        {"device.os == 'android' && false", false},
        {"device.country in ['de']", std::nullopt},
        {"percent == 5", std::nullopt},
        {"app.firstOpenTimestamp >= ('yesterday')", std::nullopt},
        {"app.version.>=([])", std::nullopt},
        {"device.os == 'android' &&", std::nullopt},
        {"true false", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [expression, expected] : cases) {
        std::string why;
        EXPECT_EQ(snipwell::evaluateCondition(expression, device(), why), expected) << expression;
        // A reason must be given exactly when there is no result, so a false condition leaves why
        // empty.
        EXPECT_EQ(why.empty(), expected.has_value()) << expression << ": " << why;
    }
}

TEST(RemoteConfigCondition, PercentIsStablePerInstallAndSpreadsInstalls) {
    EXPECT_EQ(snipwell::percentOf("abc", "seed"), snipwell::percentOf("abc", "seed"));
    EXPECT_NE(snipwell::percentOf("abc", "seed"), snipwell::percentOf("abc", "other"));
    int lowerHalf = 0;
    for (int i = 0; i < 1000; ++i) {
        const double p = snipwell::percentOf("install-" + std::to_string(i), "");
        EXPECT_GE(p, 0.0);
        EXPECT_LT(p, 100.0);
        lowerHalf += p <= 50.0;
    }
    // An even spread puts about 500 of the 1000 ids in the lower half, and 60 is nearly four
    // standard deviations (about 15.8 each). The ids are fixed and the percentage is stable, so
    // the count doesn't vary between runs.
    EXPECT_NEAR(lowerHalf, 500, 60);
}

TEST(RemoteConfigServe, FirstMatchingConditionInTemplateOrderWinsAndInAppDefaultServesNothing) {
    std::vector<std::string> errors;
    // For the German Android device, "a" matches two conditions and gets 2, because "german"
    // stands first in the conditions list even though "android" comes first in conditionalValues.
    // "b" gets no entry, since its matching value is useInAppDefault. "c" gets 9 despite its
    // in-app default, "d" falls back to 1 because "broken" can't be evaluated, and "e" shows that
    // conditions reach into groups.
    const auto t = snipwell::parseRemoteConfigTemplate(R"({
      "conditions": [{"name": "german", "expression": "device.language in ['de-DE']"},
                     {"name": "broken", "expression": "device.country in ['de']"},
                     {"name": "android", "expression": "device.os == 'android'"}],
      "parameters": {
        "a": {"defaultValue": {"value": "1"}, "conditionalValues": {"android": {"value": "3"}, "german": {"value": "2"}}},
        "b": {"defaultValue": {"value": "1"}, "conditionalValues": {"german": {"useInAppDefault": true}}},
        "c": {"defaultValue": {"useInAppDefault": true}, "conditionalValues": {"android": {"value": "9"}}},
        "d": {"defaultValue": {"value": "1"}, "conditionalValues": {"broken": {"value": "5"}}}},
      "parameterGroups": {"G": {"parameters": {
        "e": {"defaultValue": {"value": "1"}, "conditionalValues": {"android": {"value": "7"}}}}}}})",
                                                       errors);
    // The expression of "broken" passes the parser without a complaint. Its fault comes up at
    // serving time, through the callback below.
    ASSERT_TRUE(errors.empty()) << errors[0];
    std::vector<std::string> reported;
    const auto served = snipwell::serveRemoteConfig(
        t, device(), [&](const snipwell::RemoteConfigCondition& c, const std::string&) { reported.push_back(c.name); });
    EXPECT_EQ(served, (std::map<std::string, std::string>{{"a", "2"}, {"c", "9"}, {"d", "1"}, {"e", "7"}}));
    EXPECT_EQ(reported, std::vector<std::string>{"broken"});

    // With "german" no longer matching, the next match in order is "android", so "a" becomes 3.
    auto english = device();
    english.language = "en-US";
    EXPECT_EQ(snipwell::serveRemoteConfig(t, english, {}).at("a"), "3");
}

TEST(RemoteConfigServe, TemplateFaultsInConditionsAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"conditions": {"name": "x"}})", "conditions: expected a list"},
        {R"({"conditions": [{"name": "x"}]})", "conditions[0]: expected an object with a name and an expression"},
        {R"({"conditions": [{"name": "x", "expression": "true"}, {"name": "x", "expression": "false"}]})",
         R"(conditions[1]: the name "x" is used twice; the first one counts)"},
        {R"({"parameters": {"a": {"defaultValue": {"value": "1"}, "conditionalValues": {"nope": {"value": "2"}}}}})",
         "parameters.a.conditionalValues.nope: no condition of that name"},
        {R"({"conditions": [{"name": "x", "expression": "true"}], "parameters": {"a": {"defaultValue":
                 {"value": "1"}, "valueType": "NUMBER", "conditionalValues": {"x": {"value": "two"}}}}})",
         R"(parameters.a.conditionalValues.x: value "two" is not a valid NUMBER)"},
    };
    for (const auto& [text, error] : cases) {
        std::vector<std::string> errors;
        snipwell::parseRemoteConfigTemplate(text, errors);
        // The whole list is compared, so each template must produce its one complaint and nothing
        // that follows from it.
        EXPECT_EQ(errors, std::vector<std::string>{error}) << text;
    }
}

TEST(RemoteConfigServe, TheStandInServesThisInstallAndReportsAnUnevaluableConditionOnce) {
    service_test::Runtime rt;
    std::ofstream(rt.dir.path() / "template.json") << R"({
      "conditions": [{"name": "odd", "expression": "user.tier == 'gold'"},
                     {"name": "mine", "expression": "app.build.==(['77']) && device.os == 'ios'"}],
      "parameters": {"SDK_adTimerInter": {"defaultValue": {"value": "10"},
                                          "conditionalValues": {"odd": {"value": "1"}, "mine": {"value": "45"}}}}})";
    snipwell::DeviceSandbox d;
    d.appVersion = "2.0";
    d.appBuild = "77";
    d.platform = "ios";
    // Each call builds a service over the same template and state file, so a second call acts as
    // the next launch of the same install. The online callback is left empty here.
    auto make = [&] {
        return std::make_unique<snipwell::SimulatedRemoteConfig>(rt.runtime, snipwell::RemoteConfigSandbox{},
                                                                 rt.dir.path() / "template.json",
                                                                 rt.dir.path() / "remote_config.json",
                                                                 std::function<bool()>{}, d);
    };
    auto rc = make();
    const std::string id = rc->device().installId;
    EXPECT_EQ(id.size(), 32u);
    // The zero expiration sends both fetches past the cache, so the template is served twice with
    // "odd" failing each time. The single report counted below is therefore the result of
    // suppressing the repeat.
    for (int i = 0; i < 2; ++i) {
        rc->FetchAsync(seconds(0), [&](const TaskResult&) { rc->ActivateAsync({}); });
        rt.advance(2.0);
    }
    // "odd" stands first but can't be evaluated, so it is passed over. "mine" matches build 77 on
    // ios and gives 45 instead of the default 10.
    EXPECT_EQ(rc->GetValue("SDK_adTimerInter").LongValue(), 45);
    int reports = 0;
    for (const auto& l : rt.console.lines()) reports += l.text.find("\"odd\" cannot be evaluated") != std::string::npos;
    EXPECT_EQ(reports, 1);

    rt.clock->advance(std::chrono::hours(30));
    rc = make();
    // The id and the first-open time must outlive the object. A new id would move the install to
    // another percentage, and a first open reset at launch would break conditions on its age.
    EXPECT_EQ(rc->device().installId, id);
    EXPECT_LT(rc->device().firstOpen, rt.clock->now());
}

}  // namespace conditions
