#pragma once
// Opens the terms of use or the privacy policy in the browser: for the splash screen's privacy
// button and the inline links of the terms panel's text, bound as
//   {"target": "Splash", "component": "LegalLinks", "method": "OpenPrivacyPolicy"}.

#include <string_view>

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class LegalLinks : public engine::Component {
public:
    /// Methods by name: OpenTerms, OpenPrivacyPolicy.
    static void bind(engine::TypeBuilder<LegalLinks>& t);

    void OpenTerms();
    void OpenPrivacyPolicy();
};

/// Hands `url` to the device's open-URL operation; a refusal is an error line.
void openPage(engine::Component& from, std::string_view url);

}  // namespace snipwell
