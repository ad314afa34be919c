// The consent stand-in: the states an update settles on, the form and the declining user, the
// test geography, persistence in the data folder, and its errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/googlemobileads/simulated_consent.h"
#include "service_test_support.h"

namespace {

using namespace snipwell::ump;
using snipwell::ConsentSandbox;

// Drives the simulated consent service through its update and its form on a test runtime, and
// compares the settled status, the permission to request ads and the two possible errors with what
// each setup should give. runFlow starts the update, chains the form from its callback, advances
// the runtime and gathers everything in a Flow. Each test starts with its own runtime and
// temporary folder. The persistence test instead runs several consent objects in turn over one
// consent.json, so what they share is the file.
struct Flow {
    std::optional<FormError> updateError, formError;
    ConsentStatus status = ConsentStatus::Unknown;
    bool canRequestAds = false;
};

/// The layer's consent flow: update, then the form if required.
Flow runFlow(service_test::Runtime& rt, snipwell::SimulatedConsent& c, ConsentRequestParameters request = {}) {
    Flow f;
    // Both callbacks hold `f` by reference, so they have to run before this function returns; the
    // three seconds advanced below cover the update and the form it starts.
    c.Update(request, [&](std::optional<FormError> e) {
        f.updateError = e;
        // The form is asked for only after an update without error, so a failed update leaves
        // formError empty.
        if (!e) c.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> fe) { f.formError = fe; });
    });
    rt.advance(3.0);
    f.status = c.GetConsentStatus();
    f.canRequestAds = c.CanRequestAds();
    return f;
}

struct ConsentCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::string status;
    std::string geography;
    // Empty means the request carries no debug settings and the sandbox's own geography decides.
    std::optional<DebugGeography> requested;
    bool declines;
    ConsentStatus expected;
    bool canRequestAds;
};

class ConsentStates : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentStates, SettleAsTheServerAndTheUserAnswer) {
    const ConsentCase& k = GetParam();
    service_test::Runtime rt;
    ConsentSandbox s;
    s.status = k.status;
    s.geography = k.geography;
    s.userDeclines = k.declines;
    snipwell::SimulatedConsent c(rt.runtime, s, rt.dir.path() / "consent.json");
    // The temporary folder holds no consent.json yet, so nothing is known before the first update.
    EXPECT_EQ(c.GetConsentStatus(), ConsentStatus::Unknown);
    ConsentRequestParameters request;
    if (k.requested) request.DebugSettings = ConsentDebugSettings{*k.requested, {"TEST-DEVICE"}};
    const Flow f = runFlow(rt, c, request);
    EXPECT_FALSE(f.updateError);
    EXPECT_FALSE(f.formError);
    EXPECT_EQ(f.status, k.expected);
    EXPECT_EQ(f.canRequestAds, k.canRequestAds);
}

// A geography outranks the sandbox's status. In sandboxEea the status says NotRequired, but EEA
// makes the form necessary, and declining leaves Required with no ads. In testGeographyNotEea the
// request turns Required into NotRequired, so the declining user is never asked and ads stay
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentStates,
    ::testing::Values(
        ConsentCase{"notRequired", "NotRequired", "Disabled", {}, false, ConsentStatus::NotRequired, true},
        ConsentCase{"requiredConsents", "Required", "Disabled", {}, false, ConsentStatus::Obtained, true},
        ConsentCase{"requiredDeclines", "Required", "Disabled", {}, true, ConsentStatus::Required, false},
        ConsentCase{"sandboxEea", "NotRequired", "EEA", {}, true, ConsentStatus::Required, false},
        ConsentCase{"testGeographyEea", "NotRequired", "Disabled", DebugGeography::EEA, false, ConsentStatus::Obtained,
                    true},
        ConsentCase{"testGeographyNotEea", "Required", "Disabled", DebugGeography::NotEEA, true,
                    ConsentStatus::NotRequired, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Consent, TheFormFailsBeforeTheInformationIsUpdated) {
    service_test::Runtime rt;
    snipwell::SimulatedConsent c(rt.runtime, {}, "");
    std::optional<FormError> error;
    c.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { error = e; });
    rt.advance(1.0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, static_cast<int>(FormErrorCode::InvalidOperation));
}

TEST(Consent, UpdatesFailOfflineOrWhenTheSandboxSays) {
    for (bool offline : {true, false}) {
        service_test::Runtime rt;
        ConsentSandbox s;
        if (!offline) s.updateError = 1;
        // The last argument answers whether the network is reachable. The offline pass leaves the
        // sandbox's updateError unset, so code 2 comes from this answer alone; the online pass
        // gets the sandbox's code 1.
        snipwell::SimulatedConsent c(rt.runtime, s, "", [offline] { return !offline; });
        const Flow f = runFlow(rt, c);
        ASSERT_TRUE(f.updateError);
        EXPECT_EQ(f.updateError->ErrorCode, offline ? 2 : 1);
        EXPECT_EQ(f.status, ConsentStatus::Unknown);
    }
}

TEST(Consent, TheChoiceIsKeptInTheDataFolderAcrossRunsUntilReset) {
    service_test::Runtime rt;
    ConsentSandbox s;
    s.status = "Required";
    {
        snipwell::SimulatedConsent c(rt.runtime, s, rt.dir.path() / "consent.json");
        runFlow(rt, c);
        EXPECT_EQ(c.GetConsentStatus(), ConsentStatus::Obtained);
    }
    // The sandbox still says Required, so an Obtained status before any update can only come from
    // the file the first object left.
    snipwell::SimulatedConsent next(rt.runtime, s, rt.dir.path() / "consent.json");
    EXPECT_EQ(next.GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(next.CanRequestAds());
    EXPECT_EQ(runFlow(rt, next).status, ConsentStatus::Obtained);  // the user is not asked again
    next.Reset();
    // Built from the same file once more, to show that Reset reaches the disk and not just the
    // object in memory.
    snipwell::SimulatedConsent afterReset(rt.runtime, s, rt.dir.path() / "consent.json");
    EXPECT_EQ(afterReset.GetConsentStatus(), ConsentStatus::Unknown);
}

TEST(Consent, ACorruptStateFileStartsFreshWithAMessage) {
    service_test::Runtime rt;
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the consent object reads it.
    std::ofstream(rt.dir.path() / "consent.json") << "{not json";
    snipwell::SimulatedConsent c(rt.runtime, {}, rt.dir.path() / "consent.json");
    EXPECT_EQ(c.GetConsentStatus(), ConsentStatus::Unknown);
    // One line naming the file, what is wrong with it and where it was kept.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(rt.dir.path()))
        if (entry.path().filename().string().starts_with("consent.json.corrupt-"))
            aside.push_back(entry.path().string());
    // Stops the test here if no file was set aside, since aside[0] is used below.
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(rt.console.lines().size(), 1u);
    EXPECT_EQ(rt.console.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(rt.console.lines()[0].text, "'" + (rt.dir.path() / "consent.json").string() +
                                              "' is not a JSON object; moved it to '" + aside[0] +
                                              "'; starting from a fresh state");
    std::ifstream kept(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{not json");
}

}  // namespace
