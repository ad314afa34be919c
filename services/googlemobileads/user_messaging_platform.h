#pragma once
// Google's User Messaging Platform (consent): update the consent information, then load and show
// the consent form if it is required; whether ads may be requested follows from the status.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snipwell::ump {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view consentStatusName(ConsentStatus s);

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> DebugSettings;
};

/// FormError.ErrorCode values.
enum class FormErrorCode { InternalError = 1, InternetError = 2, InvalidOperation = 3, TimeOut = 4 };

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

using ConsentCallback = std::function<void(std::optional<FormError> error)>;

class UserMessagingPlatform {
public:
    virtual ~UserMessagingPlatform() = default;

    /// ConsentInformation.Update: the callback gets none on success.
    virtual void Update(const ConsentRequestParameters& request, ConsentCallback onUpdated) = 0;
    /// ConsentForm.LoadAndShowConsentFormIfRequired; fails (InvalidOperation) before Update succeeded.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    /// Forgets the stored consent (the next Update starts from Unknown).
    virtual void Reset() = 0;
};

}  // namespace snipwell::ump
