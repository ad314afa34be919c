#pragma once
// Stand-ins for Android local notifications and the runtime permission: channels, cancel all,
// scheduled sends with an explicit id and repeat interval (listable), calls that "throw" when the
// sandbox says so, and the user's answer to the permission request after a short delay. Nothing
// fires on the desktop; what is scheduled is in the event log and in scheduled().

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/notifications/android_notifications.h"

namespace snipwell {

class SimulatedNotifications : public notifications::AndroidNotificationCenter, public SimulatedService {
public:
    SimulatedNotifications(std::shared_ptr<ServiceRuntime> runtime, NotificationsSandbox settings)
        : SimulatedService(std::move(runtime), "notifications"), settings_(std::move(settings)) {}

    notifications::PlatformError RegisterNotificationChannel(
        const notifications::AndroidNotificationChannel& channel) override;
    notifications::PlatformError CancelAllNotifications() override;
    notifications::PlatformError SendNotificationWithExplicitID(const notifications::AndroidNotification& notification,
                                                                const std::string& channelId, int id) override;
    std::vector<notifications::ScheduledNotification> scheduled() const override;

    const std::map<std::string, notifications::AndroidNotificationChannel>& channels() const { return channels_; }
    NotificationsSandbox& settings() { return settings_; }

private:
    notifications::PlatformError failure(const std::string& call) const;

    NotificationsSandbox settings_;
    std::map<std::string, notifications::AndroidNotificationChannel> channels_;
    std::map<int, notifications::ScheduledNotification> scheduled_;
};

class SimulatedPermissions : public notifications::AndroidPermissions, public SimulatedService {
public:
    SimulatedPermissions(std::shared_ptr<ServiceRuntime> runtime, NotificationsSandbox settings)
        : SimulatedService(std::move(runtime), "permissions"), settings_(std::move(settings)) {}

    bool HasUserAuthorizedPermission(const std::string& permission) const override;
    void RequestUserPermission(
        const std::string& permission,
        std::function<void(const std::string&, notifications::PermissionAnswer)> onAnswer) override;

private:
    NotificationsSandbox settings_;
    std::map<std::string, notifications::PermissionAnswer> answers_;
};

}  // namespace snipwell
