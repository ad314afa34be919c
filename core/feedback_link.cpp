/*
 * Builds the feedback mail link from fixed text and three device values, then passes it to the
 * platform to open. The device values go through bodySafe() one by one, while the fixed text is
 * appended as it stands.
 */
#include "core/feedback_link.h"

#include "core/build_settings.h"
#include "engine/base/app_services.h"

namespace snipwell {

namespace {
// Escapes only what would break the body and copies the rest, spaces included: "A&B 5%" becomes
// "A%26B 5%25".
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
                // Where char is signed, bytes from 0x80 up are negative and would pass for control
                // characters without the cast.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    out += '%';
                    // High half first: a line feed, 0x0A, gives "%0A".
                    out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                    out += kHex[static_cast<unsigned char>(c) & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}
}  // namespace

std::string feedbackMailLink(std::string_view appVersion, std::string_view deviceModel,
                             std::string_view osDescription) {
    std::string link = "mailto:";
    link += build_settings::kFeedbackAddress;
    // Already escaped; sent through bodySafe(), each %0A would become %250A and show as text.
    link += "?subject=Feedback - Snipwell&body= Write your Feedback below! %0A%0A%0A%0AAppVersion: ";
    link += bodySafe(appVersion);
    link += "%0ADevice Model: ";
    link += bodySafe(deviceModel);
    link += "%0ADevice OS Version: ";
    link += bodySafe(osDescription);
    return link;
}

void openFeedbackMail(engine::AppServices& app) {
    app.openUrl(feedbackMailLink(app.version(), app.deviceModel(), app.osDescription()));
}

}  // namespace snipwell
