/*
 * Plays out a consent flow on timers: an update settles a status after a simulated latency, then
 * the form turns a Required status into Obtained or notes a decline. Forced and offline errors are
 * decided when the call is made, and both flows report through answer(). The status and the
 * declined flag go to the state file, but the mark that an update has succeeded does not, so a new
 * run must update before it can show the form.
 */
#include "platform/googlemobileads/simulated_consent.h"

#include "engine/base/console.h"

namespace snipwell {

using namespace ump;

namespace {

// Tries each status against consentStatusName, so the two stay in step. An unmatched name gives
// nullopt and leaves the fallback to the caller: Unknown for saved state, NotRequired for the
// sandbox setting.
std::optional<ConsentStatus> statusFromName(const std::string& name) {
    for (ConsentStatus s :
         {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (consentStatusName(s) == name) return s;
    return std::nullopt;
}

// A code outside 1 to 4 still gets a text, for example 7 gives "Error 7.", so the sandbox can
// force a number that has no message here.
std::string formErrorMessage(int code) {
    switch (code) {
        case 1:
            return "Internal error.";
        case 2:
            return "No internet connection.";
        case 3:
            return "Consent information must be updated before a form is loaded.";
        case 4:
            return "Request timed out.";
        default:
            return "Error " + std::to_string(code) + ".";
    }
}

}  // namespace

SimulatedConsent::SimulatedConsent(std::shared_ptr<ServiceRuntime> runtime, ConsentSandbox settings,
                                   std::filesystem::path stateFile, std::function<bool()> online)
    : SimulatedService(runtime, "consent"),
      settings_(std::move(settings)),
      file_(std::move(stateFile), runtime->console(), runtime->diskWriter()),
      online_(std::move(online)) {
    const nlohmann::json state = file_.read();
    // The type is checked before get(), which would throw on a mismatch; an absent or mistyped
    // entry leaves the default in place.
    if (state.contains("status") && state["status"].is_string())
        status_ = statusFromName(state["status"].get<std::string>()).value_or(ConsentStatus::Unknown);
    if (state.contains("declined") && state["declined"].is_boolean()) declined_ = state["declined"].get<bool>();
}

// Declining leaves the status at Required, so this stays false after a refusal without looking at
// declined_.
bool SimulatedConsent::CanRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

void SimulatedConsent::save() {
    file_.write({{"status", consentStatusName(status_)}, {"declined", declined_}});
}

// The parameters are built when the timer fires, so they report the status at that moment rather
// than at the time of the call.
void SimulatedConsent::answer(const std::string& callback, ConsentCallback cb, std::optional<FormError> error,
                              double delay) {
    after(delay, [this, callback, cb = std::move(cb), error] {
        Params p{{"status", consentStatusName(status_)}, {"canRequestAds", CanRequestAds()}};
        if (error) p["error"] = {{"code", error->ErrorCode}, {"message", error->Message}};
        // Consent callbacks are raised on the main thread.
        deliver(
            callback, p,
            [cb, error] {
                // An empty callback is skipped here, inside the delivery, so the runtime is still
                // handed the event.
                if (cb) cb(error);
            },
            false);
    });
}

void SimulatedConsent::Update(const ConsentRequestParameters& request, ConsentCallback onUpdated) {
    // Stored before the outcome is known, so the tag is kept even when the update fails.
    underAge_ = request.TagForUnderAgeOfConsent;
    Params p{{"tagForUnderAgeOfConsent", request.TagForUnderAgeOfConsent}};
    DebugGeography geo = DebugGeography::Disabled;
    if (request.DebugSettings) {
        geo = request.DebugSettings->Geography;
        p["debugGeography"] = static_cast<int>(geo);
    }
    // With no probe given, the device counts as online.
    const bool online = !online_ || online_();
    std::optional<FormError> error;
    // A forced error wins over the offline error when both apply.
    if (settings_.updateError)
        error = FormError{*settings_.updateError, formErrorMessage(*settings_.updateError)};
    else if (!online)
        error = FormError{static_cast<int>(FormErrorCode::InternetError), formErrorMessage(2)};
    record("ConsentInformation.Update", p, error ? "failing" : "requested");
    // A failed update returns before touching status_ or updated_, so the result of an earlier
    // successful update still stands.
    if (error)
        return answer("ConsentInformation.Update.onUpdated", std::move(onUpdated), error, settings_.latencySeconds);

    // The status the server gives this user: a test geography overrides the sandbox's answer.
    std::string geography = settings_.geography;
    if (geo == DebugGeography::EEA) geography = "EEA";
    if (geo == DebugGeography::NotEEA) geography = "NotEEA";
    // Later lines override earlier ones: first the configured status, then the geography. With
    // status "Obtained", sandbox geography "EEA" and a request for NotEEA, geography becomes
    // "NotEEA" and next ends as NotRequired. A geography that is neither name leaves the
    // configured status alone.
    ConsentStatus next = statusFromName(settings_.status).value_or(ConsentStatus::NotRequired);
    if (geography == "EEA") next = ConsentStatus::Required;
    if (geography == "NotEEA") next = ConsentStatus::NotRequired;
    updating_ = true;
    after(settings_.latencySeconds, [this, next, cb = std::move(onUpdated)]() mutable {
        updating_ = false;
        updated_ = true;
        // A choice the user already made stands until reset; a new requirement asks again.
        if (!(status_ == ConsentStatus::Obtained && next == ConsentStatus::Required)) status_ = next;
        if (status_ == ConsentStatus::Required) declined_ = false;
        save();
        // No further delay, as the latency has already been spent by the timer around this.
        answer("ConsentInformation.Update.onUpdated", std::move(cb), std::nullopt, 0.0);
    });
}

void SimulatedConsent::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    // Tested before the forced form error, so a form asked for too early reports the missing
    // update even when the sandbox forces another code.
    if (!updated_) {
        record("LoadAndShowConsentFormIfRequired", {}, "failed: consent information not updated");
        return answer("LoadAndShowConsentFormIfRequired.onDismissed", std::move(onDismissed),
                      FormError{static_cast<int>(FormErrorCode::InvalidOperation), formErrorMessage(3)}, 0.05);
    }
    if (settings_.formError) {
        record("LoadAndShowConsentFormIfRequired", {}, "failing");
        return answer("LoadAndShowConsentFormIfRequired.onDismissed", std::move(onDismissed),
                      FormError{*settings_.formError, formErrorMessage(*settings_.formError)},
                      settings_.latencySeconds);
    }
    // Nothing to ask, so the caller gets a dismissal without an error and can go on as if the form
    // had been closed.
    if (status_ != ConsentStatus::Required) {
        record("LoadAndShowConsentFormIfRequired", {{"status", consentStatusName(status_)}}, "not required");
        return answer("LoadAndShowConsentFormIfRequired.onDismissed", std::move(onDismissed), std::nullopt, 0.05);
    }
    record("LoadAndShowConsentFormIfRequired", {},
           settings_.userDeclines ? "shown; the user declines" : "shown; the user consents");
    after(settings_.latencySeconds, [this, cb = std::move(onDismissed)]() mutable {
        if (settings_.userDeclines) {
            // status_ is left at Required, so the form remains available and can be shown again.
            declined_ = true;
        } else {
            status_ = ConsentStatus::Obtained;
            declined_ = false;
        }
        save();
        answer("LoadAndShowConsentFormIfRequired.onDismissed", std::move(cb), std::nullopt, 0.0);
    });
}

// Clearing updated_ means Update must succeed again before the form will show. The under-age tag
// is not touched.
void SimulatedConsent::Reset() {
    status_ = ConsentStatus::Unknown;
    declined_ = false;
    updated_ = false;
    save();
    record("ConsentInformation.Reset", {}, "reset");
}

}  // namespace snipwell
