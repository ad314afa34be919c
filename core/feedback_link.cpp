#include "core/feedback_link.h"

#include "core/build_settings.h"
#include "engine/app/app_services.h"

namespace snipwell {

namespace {
std::string bodySafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '&':
                out += "%26";
                break;
            case '#':
                out += "%23";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

std::string feedbackMailLink(std::string_view appVersion, std::string_view deviceModel,
                             std::string_view osDescription) {
    std::string link = "mailto:";
    link += build_settings::kFeedbackAddress;
    link += "?subject=Feedback - Snipwell&body= Write your Feedback below! \n\n\n\nAppVersion: ";
    link += bodySafe(appVersion);
    link += "\nDevice Model: ";
    link += bodySafe(deviceModel);
    link += "\nDevice OS Version: ";
    link += bodySafe(osDescription);
    return link;
}

void openFeedbackMail(engine::AppServices& app) {
    app.openUrl(feedbackMailLink(app.version(), app.deviceModel(), app.osDescription()));
}

}  // namespace snipwell
