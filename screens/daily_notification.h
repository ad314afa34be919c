#pragma once
// The daily reminder: on its first frame, once per process, it asks for the notification
// permission, registers its channel, cancels what the app had scheduled and schedules one
// notification `Hours` hours from now that repeats every `Hours` hours. Every launch thus moves
// the reminder on; it fires only after `Hours` hours without playing. Failures are logged.

#include <string>

#include "engine/core/component.h"
#include "engine/core/process_state.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class DailyNotification : public engine::Component {
public:
    /// Scene fields: channelID, channelName, NotificationID, Hours, MessageText. Methods by name:
    /// ScheduleCustom.
    static void bind(engine::TypeBuilder<DailyNotification>& t);

    static inline engine::ProcessValue<bool> isOnceDone{false};

    std::string channelID = "DailyNotification";
    std::string channelName = "DailyNotificationCH";
    int NotificationID = 1234;
    int Hours = 24;
    std::string MessageText;

    void ScheduleCustom();

protected:
    void start() override;
};

}  // namespace snipwell
