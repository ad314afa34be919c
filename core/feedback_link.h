#pragma once
// The feedback mail link that the level screen and the main menu open:
//   mailto:ADDRESS?subject=Feedback - Snipwell&body= Write your Feedback below! \n\n\n\nAppVersion: VERSION
//   \nDevice Model: MODEL\nDevice OS Version: OS
// (each \n a line feed; spaces are not escaped). A link handed to the system must be a valid URI,
// so each line feed is sent as %0A; decoded, the text is exactly the above. The three device values
// are reported by the platform; the characters of them that would end or bend the mail body ('%',
// '&', '#', control characters) are percent-encoded, so an odd model name cannot cut the lines.

#include <string>
#include <string_view>

namespace engine {
class AppServices;
}

namespace snipwell {

/// The link for this version, device model and OS description, to the build's feedback address.
std::string feedbackMailLink(std::string_view appVersion, std::string_view deviceModel, std::string_view osDescription);

/// Builds the link from what `app` reports and hands it to its open-URL operation.
void openFeedbackMail(engine::AppServices& app);

}  // namespace snipwell
