/*
 * Sends game and ad events to Firebase Analytics, counts sessions and reads remote values. Custom
 * events, level progress and ad reports pass two gates, the settings switch and then readiness,
 * while the MAX revenue event looks at readiness alone. logLevelProgression() also stores the
 * current level, which later ad reports attach, so it has to be called before the ads of that
 * level for them to be filed correctly. The Firebase services are looked up at each use and may be
 * null: events are then dropped and remote reads give the caller's default.
 */
#include "monetization/analytics/firebase_manager.h"

#include <climits>
#include <vector>

#include "engine/base/console.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization/core/layer_host.h"
#include "monetization/core/log_text.h"
#include "services/applovinmax/max_types.h"
#include "services/firebase/firebase_analytics.h"
#include "services/firebase/remote_config.h"
#include "services/googlemobileads/gma_types.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using snipwell::firebase::Parameter;

// The count is stored under this key between launches, so renaming it would start every player
// again from the beginning.
constexpr const char* kSessionKey = "SDKsessionNumber";
constexpr const char* kNotReadyCustom = "Firebase is not Ready to use for Analytics.";
constexpr const char* kNotReadyReport = "Firebase has issues cannot log Event.";

// The static flag makes the reset hook register once, however often this is called. A reset
// destroys the manager and the next Instance() builds one with default fields, so a reference from
// Instance() must not be kept across a reset.
std::unique_ptr<FirebaseManager>& storage() {
    static std::unique_ptr<FirebaseManager> instance;
    static const bool registered = [] {
        engine::ProcessState::onReset([] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

snipwell::firebase::FirebaseAnalytics* analytics() {
    return snipwell::outsideServices().analytics.get();
}
snipwell::firebase::FirebaseRemoteConfig* remoteConfig() {
    return snipwell::outsideServices().remoteConfig.get();
}

// With no analytics service the event is dropped, without a log line of its own.
void send(const std::string& name, const std::vector<Parameter>& parameters) {
    if (auto* a = analytics()) a->LogEvent(name, parameters);
}

// Event names and text values come from the EnumTraits tables, so AdStatus::AdClick is sent as
// "AdClick". Their spelling, "Interestitial" included, is part of the reported data: correcting it
// would split a series in two.
std::string name(auto value) {
    return std::string(engine::enumName(value));
}
}  // namespace

// Micros are millionths of a currency unit: 1250000 gives exactly 1.25, while 10000 gives the
// float nearest 0.01, which widens to about 0.0099999998.
double admobRevenue(int64_t micros) {
    // Single precision on purpose: the reports have always carried this rounding.
    const float revenue = static_cast<float>(micros) / 1000000.0f;
    return static_cast<double>(revenue);
}

FirebaseManager& FirebaseManager::Instance() {
    auto& s = storage();
    if (!s) s = std::make_unique<FirebaseManager>();
    return *s;
}

void FirebaseManager::resetInstance() {
    storage().reset();
}

void FirebaseManager::log(const std::string& msg) {
    if (LayerHost* facade = LayerHost::current()) facade->log(msg);
}

// ---- sessions ----

void FirebaseManager::updateSessionNumber() {
    LayerHost* facade = LayerHost::current();
    engine::Prefs* prefs = facade ? &facade->hostWorld().prefs() : nullptr;
    // The field is the fallback: on a first launch it is 0 and the session becomes 1, while a
    // stored 4 becomes 5. With no facade the count goes on in memory only.
    const int stored = prefs ? prefs->getInt(kSessionKey, SDKsessionNumber) : SDKsessionNumber;
    // A hand-edited INT_MAX stays there rather than wrapping to a negative session.
    const int next = stored == INT_MAX ? INT_MAX : stored + 1;
    // A hand-edited value that is no whole number cannot be counted on; say so rather than
    // restart the count without a word.
    if (prefs && prefs->hasKey(kSessionKey) && !std::holds_alternative<int32_t>(prefs->values().at(kSessionKey))) {
        // Whatever is not an int32 is handled here as text or float. std::get throws on anything
        // else, so a further alternative in Prefs::Value would need its own branch.
        const engine::Prefs::Value& found = prefs->values().at(kSessionKey);
        std::string shown;
        if (const auto* text = std::get_if<std::string>(&found)) {
            std::string cut = text->substr(0, 40);
            // The cast keeps bytes above 0x7F, as in UTF-8 text, from turning negative where char
            // is signed and being replaced as control characters.
            for (char& c : cut)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';  // one console line whatever it holds
            shown = "the text \"" + cut + (text->size() > 40 ? "...\"" : "\"");
        } else {
            shown = "the number " + realText(std::get<float>(found));
        }
        // `facade` cannot be null here, because `prefs` is set only when there is one.
        facade->hostWorld().console().error("Vantrel: the preference \"" + std::string(kSessionKey) + "\" holds " +
                                            shown + ", not a whole number; counting sessions from " +
                                            std::to_string(next));
    }
    SDKsessionNumber = next;
    // Must come after the odd value has been described, since it overwrites it. The next count
    // then finds a whole number and raises no error.
    if (prefs) prefs->setInt(kSessionKey, SDKsessionNumber);
    log("User Session No is " + std::to_string(SDKsessionNumber));
}

bool FirebaseManager::shouldShowOpenAdsBasedOnSessionNo() {
    // The threshold session itself passes: with 3, sessions 1 and 2 are refused and 3 is allowed.
    // The count must already have been raised for this launch, or the answer is one session
    // behind.
    if (SDKsessionNumber < SDKSessionNumberToShowOpenAdFrom) {
        log("OpenAds are Disabled because of Session Numbers.");
        return false;
    }
    log("Session Check Matched for OpenAds. Should Show OpenAds.");
    return true;
}

// ---- remote values ----

int64_t FirebaseManager::getRemoteLong(const std::string& key, int64_t DefaultValue) {
    auto* rc = remoteConfig();
    // The default covers only a Firebase that is not ready or a missing service. Once ready, the
    // service's answer is returned as it is, even for a key it does not know. The other getters
    // follow the same rule.
    if (!_FirebaseOkToUse || !rc) return DefaultValue;
    const int64_t value = rc->GetValue(key).LongValue();
    log("Getting Remote Value for Key: " + key + " Value:" + std::to_string(value));
    return value;
}

bool FirebaseManager::getRemoteValuebool(const std::string& key, bool DefaultValue) {
    auto* rc = remoteConfig();
    if (!_FirebaseOkToUse || !rc) return DefaultValue;
    const bool value = rc->GetValue(key).BooleanValue();
    log("Getting Remote Value for Key: " + key + " Value:" + flagText(value));
    return value;
}

double FirebaseManager::getValueDouble(const std::string& key, double DefaultValue) {
    auto* rc = remoteConfig();
    if (!_FirebaseOkToUse || !rc) return DefaultValue;
    // The line has always shown the default argument, not the value returned.
    log("Getting Remote Value for Key: " + key + " Value:" + realText(DefaultValue));
    return rc->GetValue(key).DoubleValue();
}

std::string FirebaseManager::getValueString(const std::string& key, const std::string& DefaultValue) {
    auto* rc = remoteConfig();
    if (!_FirebaseOkToUse || !rc) return DefaultValue;
    // Shows the default argument, as getValueDouble() does, not the value returned.
    log("Getting Remote Value for Key: " + key + " Value:" + DefaultValue);
    return rc->GetValue(key).StringValue();
}

double FirebaseManager::GetLevelNo() {
    return Instance().getValueDouble("FirstAdLevelCount", 2);
}

// ---- analytics ----

bool FirebaseManager::passesGates(const char* notReadyMessage) {
    LayerHost* facade = LayerHost::current();
    // The switch is asked first, so with logs disabled the readiness message never appears.
    // Without a facade there is no switch to ask and readiness alone decides.
    if (facade && !facade->settings().enableFirebaseLogs) {
        log("Firebase Custom Logs are Disabled. No Custom event will be logged.");
        return false;
    }
    if (!_FirebaseOkToUse) {
        log(notReadyMessage);
        return false;
    }
    return true;
}

void FirebaseManager::logEvent(const std::string& eventName) {
    // Ahead of the gates, so neither the Firebase switch nor its readiness holds back the ByteBrew
    // event.
    Vantrel_ByteBrew::Instance().logSimpleEvent(eventName);
    if (!passesGates(kNotReadyCustom)) return;
    send(eventName, {});
    log("FBEvent Loged: " + eventName);
}

void FirebaseManager::logEventWithStringValueParameter(const std::string& eventName, const std::string* parameterName,
                                                       const std::string& parameterValue) {
    // Without a parameter name ByteBrew gets the bare event: a pair with no name is not an event.
    if (parameterName)
        Vantrel_ByteBrew::Instance().logParametierizedEvent(eventName, *parameterName, parameterValue);
    else
        Vantrel_ByteBrew::Instance().logSimpleEvent(eventName);
    if (!passesGates(kNotReadyCustom)) return;
    // An empty value also reduces the Firebase event to its bare name, although ByteBrew has by
    // now been given the pair with the empty value.
    if (!parameterName || parameterValue.empty()) {
        send(eventName, {});
        return;
    }
    send(eventName, {Parameter(*parameterName, parameterValue)});
    log("FBEvent Loged Parameterized: " + eventName + " " + *parameterName + " " + parameterValue);
}

void FirebaseManager::logEventWithIntValueParameter(const std::string& eventName, const std::string* parameterName,
                                                    int parameterValue) {
    if (!passesGates(kNotReadyCustom)) return;
    // Only a missing name drops the parameter; a value of 0 is sent like any other number. This
    // variant reports to Firebase alone.
    if (!parameterName) {
        send(eventName, {});
        return;
    }
    send(eventName, {Parameter(*parameterName, parameterValue)});
    log("FBEvent Loged Parameterized: " + eventName + " " + *parameterName + " " + std::to_string(parameterValue));
}

void FirebaseManager::logLevelProgression(LevelStatus status, LevelType type, int LevelNumber, LevelFailReason reason) {
    log("ProgressionEvent::" + name(status) + ":" + name(type) + ":" + std::to_string(LevelNumber) + ": " +
        name(reason));
    // Stored before the gates, so ad reports sent later carry the right level even when this event
    // is held back.
    currentLevelNumber = LevelNumber;
    currentLevelType = name(type);
    currentLevelStatus = name(status);
    if (!passesGates(kNotReadyReport)) return;
    // The status is the event name: a Boss level 7 lost on time is sent as "LevelFailed" with
    // LevelType "Boss", LevelNo 7 and LevelFailReason "OutOfTime". The reason goes with every
    // status, so callers pass NotApplicable where none fits.
    send(name(status), {Parameter("LevelType", name(type)), Parameter("LevelNo", currentLevelNumber),
                        Parameter("LevelFailReason", name(reason))});
}

void FirebaseManager::logAdmobData(AdStatus status, AdFormats format, const std::string& placeholderName,
                                   const snipwell::gma::AdValue* adValue) {
    if (!passesGates(kNotReadyReport)) return;
    // Both halves are needed: a value given with another status is ignored, and AdPaid without a
    // value is still sent, with "N.A" for currency and revenue.
    const bool paid = status == AdStatus::AdPaid && adValue;
    // "N.A" fills what is unknown, so every report has the same nine parameter names as those of
    // logMaxAdData(). Before the first level is logged, LevelNo is -1 and LevelType is "Default".
    std::vector<Parameter> p{Parameter("Placeholder", placeholderName),
                             Parameter("LevelNo", currentLevelNumber),
                             Parameter("AdSource", "N.A"),
                             Parameter("AdPlatform", "Admob"),
                             Parameter("AdUnitName", "N.A"),
                             Parameter("Currency", paid ? adValue->CurrencyCode : std::string("N.A"))};
    // Revenue is a number when paid and text otherwise; the two types cannot share one conditional
    // expression, hence the branches.
    if (paid)
        p.emplace_back("Revenue", admobRevenue(adValue->Value));
    else
        p.emplace_back("Revenue", "N.A");
    p.emplace_back("LevelType", currentLevelType);
    p.emplace_back("AdFormat", name(format));
    send(name(status), p);
    log("Admob Ad Data Log Successful");
}

void FirebaseManager::logMaxAdData(AdStatus status, AdFormats format, const std::string& placeholderName,
                                   const snipwell::max::AdInfo* adInfo) {
    if (!passesGates(kNotReadyReport)) return;
    // Handled before the null check because a request has no ad info yet. The caller's placeholder
    // is not used here.
    if (status == AdStatus::AdRequest) {
        send(name(status), {Parameter("Placeholder", "N.A"), Parameter("LevelNo", currentLevelNumber),
                            Parameter("AdSource", "N.A"), Parameter("AdPlatform", "Max"),
                            Parameter("AdUnitName", "N.A"), Parameter("Currency", "USD"), Parameter("Revenue", "N.A"),
                            Parameter("LevelType", currentLevelType), Parameter("AdFormat", name(format))});
        log("Max Request Data Log Successful");
        return;
    }
    if (!adInfo) {
        log("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration.");
        return;
    }
    // Revenue goes with impressions and clicks as well as with AdPaid, so totals should be taken
    // from one event name only, or the same ad is counted more than once.
    send(name(status), {Parameter("Placeholder", placeholderName), Parameter("LevelNo", currentLevelNumber),
                        Parameter("AdSource", adInfo->NetworkName), Parameter("AdPlatform", "Max"),
                        Parameter("AdUnitName", adInfo->AdUnitIdentifier), Parameter("Currency", "USD"),
                        Parameter("Revenue", adInfo->Revenue), Parameter("LevelType", currentLevelType),
                        Parameter("AdFormat", name(format))});
    log("Max Ad Data Log Successful");
}

void FirebaseManager::logMaxImpressionRevenue(const snipwell::max::AdInfo& adInfo) {
    if (!_FirebaseOkToUse) return;
    // A separate event from the "AdImpression" of logMaxAdData(), with lower-case parameter names.
    // The format is the text MAX supplies, not a name from AdFormats.
    send("ad_impression", {Parameter("ad_platform", "AppLovin"), Parameter("ad_source", adInfo.NetworkName),
                           Parameter("ad_unit_name", adInfo.AdUnitIdentifier), Parameter("ad_format", adInfo.AdFormat),
                           Parameter("value", adInfo.Revenue), Parameter("currency", "USD")});
}

}  // namespace vantrel
