#pragma once
// Android local notifications and the runtime permission they need: a channel, cancel all,
// scheduled sends with an explicit id and a repeat interval, and the list of what is scheduled.
// A call the platform refuses answers with the exception's text instead of throwing.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/clock/utc_clock.h"

namespace snipwell::notifications {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct AndroidNotificationChannel {
    std::string Id;
    std::string Name;
    Importance Level = Importance::Default;
    std::string Description;
};

struct AndroidNotification {
    std::string Title;
    std::string Text;
    /// When it fires first.
    UtcTime FireTime{};
    /// Fires again every interval when set.
    std::optional<std::chrono::seconds> RepeatInterval;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    AndroidNotification notification;
};

/// Error text when the platform refused the call.
using PlatformError = std::optional<std::string>;

class AndroidNotificationCenter {
public:
    virtual ~AndroidNotificationCenter() = default;
    [[nodiscard]] virtual PlatformError RegisterNotificationChannel(const AndroidNotificationChannel& channel) = 0;
    [[nodiscard]] virtual PlatformError CancelAllNotifications() = 0;
    [[nodiscard]] virtual PlatformError SendNotificationWithExplicitID(const AndroidNotification& notification,
                                                                       const std::string& channelId, int id) = 0;
    virtual std::vector<ScheduledNotification> scheduled() const = 0;
};

inline constexpr std::string_view kPostNotifications = "android.permission.POST_NOTIFICATIONS";

/// The answer to a permission request (PermissionCallbacks).
enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };
std::string_view permissionAnswerName(PermissionAnswer a);

class AndroidPermissions {
public:
    virtual ~AndroidPermissions() = default;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    /// The answer arrives later, on the main thread at the frame's service point.
    virtual void RequestUserPermission(
        const std::string& permission,
        std::function<void(const std::string& permission, PermissionAnswer)> onAnswer) = 0;
};

}  // namespace snipwell::notifications
