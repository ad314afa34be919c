/*
 * Opens the two legal pages through openPage, a free function that other components call with
 * addresses of their own.
 */
#include "screens/legal_links.h"

#include <string>

#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "screens/legal_pages.h"

namespace snipwell {

void LegalLinks::bind(engine::TypeBuilder<LegalLinks>& t) {
    t.method("OpenTerms", &LegalLinks::OpenTerms);
    t.method("OpenPrivacyPolicy", &LegalLinks::OpenPrivacyPolicy);
}

void LegalLinks::OpenTerms() {
    openPage(*this, legal_pages::kTermsUrl);
}

void LegalLinks::OpenPrivacyPolicy() {
    openPage(*this, legal_pages::kPrivacyPolicyUrl);
}

// `from` supplies the app service, the console and the object path named in the error line.
// Nothing is returned, so a caller cannot tell a refused page from an opened one.
void openPage(engine::Component& from, std::string_view url) {
    if (!from.world().app().openUrl(std::string(url)))
        from.world().console().error("'" + from.gameObject().path() + "': the device refused to open " +
                                     std::string(url));
}

}  // namespace snipwell
