#pragma once
// A stand-in for Google's User Messaging Platform: the consent status (unknown, required, not
// required, obtained) kept in DATA_DIR/consent.json across runs; an update that settles it from the
// sandbox (or the request's test geography); the consent form, which fails before the information
// has been updated and, when required, is "answered" by the simulated user (consent, or declining
// so ads may not be requested); the under-age tag recorded. Offline updates fail (internet error).

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/runtime/simulated_service.h"
#include "platform/runtime/state_file.h"
#include "platform/sandbox/sandbox.h"
#include "services/googlemobileads/user_messaging_platform.h"

namespace snipwell {

class SimulatedConsent : public ump::UserMessagingPlatform, public SimulatedService {
public:
    /// `stateFile` empty: nothing persisted.
    SimulatedConsent(std::shared_ptr<ServiceRuntime> runtime, ConsentSandbox settings, std::filesystem::path stateFile,
                     std::function<bool()> online = {});

    void Update(const ump::ConsentRequestParameters& request, ump::ConsentCallback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(ump::ConsentCallback onDismissed) override;
    ump::ConsentStatus GetConsentStatus() const override { return status_; }
    bool CanRequestAds() const override;
    bool IsConsentFormAvailable() const override { return updated_ && status_ == ump::ConsentStatus::Required; }
    void Reset() override;

    ConsentSandbox& settings() { return settings_; }
    bool underAgeOfConsent() const { return underAge_; }

private:
    void save();
    void answer(const std::string& callback, ump::ConsentCallback cb, std::optional<ump::FormError> error,
                double delay);

    ConsentSandbox settings_;
    StateFile file_;
    std::function<bool()> online_;
    ump::ConsentStatus status_ = ump::ConsentStatus::Unknown;
    bool declined_ = false;
    bool updated_ = false;
    bool underAge_ = false;
    bool updating_ = false;
};

}  // namespace snipwell
