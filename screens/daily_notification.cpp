/*
 * Sets up a repeating reminder once per process: the first start() asks for permission, registers
 * the channel, cancels earlier notifications and then calls ScheduleCustom, which builds and sends
 * the new one. Both methods check for a missing notification service themselves, since
 * ScheduleCustom can also be called by name. A failed step is logged and does not stop the steps
 * after it.
 */
#include "screens/daily_notification.h"

#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "services/clock/utc_clock.h"
#include "services/notifications/android_notifications.h"
#include "services/outside_services.h"

namespace snipwell {

namespace {
constexpr const char* kProductName = "Snipwell";
}

void DailyNotification::bind(engine::TypeBuilder<DailyNotification>& t) {
    t.field("channelID", &DailyNotification::channelID);
    t.field("channelName", &DailyNotification::channelName);
    t.field("NotificationID", &DailyNotification::NotificationID);
    t.field("Hours", &DailyNotification::Hours);
    t.field("MessageText", &DailyNotification::MessageText);
    t.method("ScheduleCustom", &DailyNotification::ScheduleCustom);
}

void DailyNotification::start() {
    // The flag is static, so a second instance or a reloaded scene returns here instead of
    // cancelling and scheduling again.
    if (isOnceDone) return;
    engine::Console& console = world().console();
    const OutsideServices& services = outsideServices();
    // The answer is ignored: the callback is empty and the steps below do not wait for it.
    if (services.permissions)
        services.permissions->RequestUserPermission(std::string(notifications::kPostNotifications),
                                                    [](const std::string&, notifications::PermissionAnswer) {});
    if (!services.notifications) {
        console.info("Notification: no notification service on this device; nothing is scheduled.");
        isOnceDone = true;
        return;
    }
    // Android needs the channel to exist before a notification is posted to it, so this comes
    // before ScheduleCustom, which sends to the same channelID.
    if (auto e = services.notifications->RegisterNotificationChannel(
            {channelID, channelName, notifications::Importance::Default, "Generic notifications"}))
        console.error("Notification: Exception in Scheduling..." + *e);
    // Has to run before ScheduleCustom; the other way round it would cancel the reminder just
    // scheduled.
    if (auto e = services.notifications->CancelAllNotifications())
        console.error("Notification: Exception in Scheduling..." + *e);
    else
        console.info("Notification: Daily Notification Canceled.");
    ScheduleCustom();
    isOnceDone = true;
}

void DailyNotification::ScheduleCustom() {
    engine::Console& console = world().console();
    const OutsideServices& services = outsideServices();
    if (!services.notifications) {
        console.error("Notification: Exception in Creating...no notification service");
        return;
    }
    // Zero or less would put the first firing at or before now and leave no positive repeat
    // interval.
    if (Hours <= 0) {
        console.error("Notification: Exception in Creating...Hours must be above 0, not " + std::to_string(Hours));
        return;
    }
    const UtcTime now = services.clock ? services.clock->now()
                                       : UtcTime(std::chrono::milliseconds(world().app().utcMilliseconds()));
    notifications::AndroidNotification n;
    n.Title = kProductName;
    n.Text = MessageText;
    // With Hours = 24, a call at 10:00 on Monday gives 10:00 on Tuesday, then every 24 hours.
    n.FireTime = now + std::chrono::hours(Hours);
    n.RepeatInterval = std::chrono::hours(Hours);
    if (auto e = services.notifications->SendNotificationWithExplicitID(n, channelID, NotificationID))
        console.error("Notification: Exception in Creating..." + *e);
    else
        console.info("Notification: Scheduled Success.");
}

}  // namespace snipwell
