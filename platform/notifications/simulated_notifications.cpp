/*
 * Keeps notification channels, scheduled notifications and permission answers in memory in place
 * of the Android system. Each notification call first looks for a failure forced by the settings,
 * then checks its input, and only then changes state, so a call that returns an error has altered
 * nothing. A channel has to be registered before a notification can be sent to it. Permission
 * requests are answered later through a timer, and the stored answer decides whether the next
 * request asks again.
 */
#include "platform/notifications/simulated_notifications.h"

#include <chrono>

namespace snipwell {

using namespace notifications;

// Looks up the error text by method name. No entry means the call goes ahead; an entry stays in
// force for every call until the settings change.
PlatformError SimulatedNotifications::failure(const std::string& call) const {
    const auto it = settings_.failures.find(call);
    if (it == settings_.failures.end()) return std::nullopt;
    return it->second;
}

PlatformError SimulatedNotifications::RegisterNotificationChannel(const AndroidNotificationChannel& channel) {
    Params p{{"id", channel.Id},
             {"name", channel.Name},
             {"importance", static_cast<int>(channel.Level)},
             {"description", channel.Description}};
    if (auto e = failure("RegisterNotificationChannel")) {
        record("RegisterNotificationChannel", p, "threw: " + *e);
        return e;
    }
    if (channel.Id.empty()) {
        record("RegisterNotificationChannel", p, "threw: channel id is empty");
        return std::string("java.lang.IllegalArgumentException: Channel id must not be empty");
    }
    // Registering an id again replaces the earlier channel.
    channels_[channel.Id] = channel;
    record("RegisterNotificationChannel", p, "registered");
    return std::nullopt;
}

PlatformError SimulatedNotifications::CancelAllNotifications() {
    if (auto e = failure("CancelAllNotifications")) {
        record("CancelAllNotifications", {}, "threw: " + *e);
        return e;
    }
    // Logged before the clear, because the count is read from the map: with three scheduled the
    // log says 3, not 0.
    record("CancelAllNotifications", {{"cancelled", scheduled_.size()}}, "cancelled");
    scheduled_.clear();
    return std::nullopt;
}

PlatformError SimulatedNotifications::SendNotificationWithExplicitID(const AndroidNotification& notification,
                                                                     const std::string& channelId, int id) {
    using namespace std::chrono;
    // Whole seconds, cut toward zero: 90.7 seconds ahead is logged as 90. A time already past
    // gives zero or a negative number and does not stop the scheduling.
    const auto inSeconds = duration_cast<seconds>(notification.FireTime - runtime_->clock().now()).count();
    Params p{{"id", id},
             {"channelId", channelId},
             {"title", notification.Title},
             {"text", notification.Text},
             {"firesInSeconds", inSeconds}};
    if (notification.RepeatInterval) p["repeatIntervalSeconds"] = notification.RepeatInterval->count();
    if (auto e = failure("SendNotificationWithExplicitID")) {
        record("SendNotificationWithExplicitID", p, "threw: " + *e);
        return e;
    }
    if (!channels_.count(channelId)) {
        record("SendNotificationWithExplicitID", p, "threw: no such channel");
        return "java.lang.IllegalArgumentException: Channel with id " + channelId + " does not exist";
    }
    // Keyed by id, so sending with an id in use replaces the earlier notification instead of
    // adding one.
    scheduled_[id] = {id, channelId, notification};
    record("SendNotificationWithExplicitID", p, "scheduled");
    return std::nullopt;
}

// Returns copies, which a later cancel or send does not affect.
std::vector<ScheduledNotification> SimulatedNotifications::scheduled() const {
    std::vector<ScheduledNotification> out;
    for (const auto& [id, n] : scheduled_) out.push_back(n);
    return out;
}

// A permission that was never asked for counts as not granted, the same as either kind of refusal.
bool SimulatedPermissions::HasUserAuthorizedPermission(const std::string& permission) const {
    const auto it = answers_.find(permission);
    return it != answers_.end() && it->second == PermissionAnswer::Granted;
}

void SimulatedPermissions::RequestUserPermission(const std::string& permission,
                                                 std::function<void(const std::string&, PermissionAnswer)> onAnswer) {
    // Any setting other than the two refusal names, a misspelled one included, grants the
    // permission.
    PermissionAnswer answer = PermissionAnswer::Granted;
    if (settings_.permission == "Denied") answer = PermissionAnswer::Denied;
    if (settings_.permission == "DeniedAndDontAskAgain") answer = PermissionAnswer::DeniedAndDontAskAgain;
    // Once refused for good, the system answers at once without asking.
    const auto known = answers_.find(permission);
    // A plain refusal may be asked again, while a grant or a final refusal stands. Once granted, a
    // permission stays granted even if the setting is changed to "Denied".
    const bool asked = known == answers_.end() || known->second == PermissionAnswer::Denied;
    if (!asked) answer = known->second;
    record("RequestUserPermission", {{"permission", permission}}, asked ? "asked" : "answered without asking");
    after(asked ? settings_.latencySeconds : 0.0, [this, permission, answer, cb = std::move(onAnswer)] {
        // Stored only when the wait is over, and before the callback is delivered, so a handler
        // that checks the permission sees the new answer.
        answers_[permission] = answer;
        deliver(
            "RequestUserPermission.answer", {{"permission", permission}, {"answer", permissionAnswerName(answer)}},
            [cb, permission, answer] {
                if (cb) cb(permission, answer);
            },
            false);
    });
}

}  // namespace snipwell
