/*
 * Turns clicks on inline links into opened pages. attach() subscribes to the LinkText on the same
 * object and keeps the connection in clicks_; a clicked name goes to OnHrefClick, which looks up
 * its address and passes it to openPage.
 */
#include "screens/href_manager.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/link_text.h"
#include "screens/legal_links.h"
#include "screens/legal_pages.h"

namespace snipwell {

void HyperLinkDetails::bindRecord(engine::RecordBuilder<HyperLinkDetails>& b) {
    b.field("hyperlinkName", &HyperLinkDetails::hyperlinkName);
    b.field("hyperlinkURL", &HyperLinkDetails::hyperlinkURL);
}

void HrefManager::bind(engine::TypeBuilder<HrefManager>& t) {
    t.field("hyperLinkDetails", &HrefManager::hyperLinkDetails);
    t.method("OnHrefClick", &HrefManager::OnHrefClick);
}

void HrefManager::start() {
    // Set here and not in onEnable, so that the enable before the first frame leaves attaching to
    // start().
    started_ = true;
    attach();
}

void HrefManager::onEnable() {
    // Enabled again after a disable: the first frame attached it once already.
    if (started_) attach();
}

void HrefManager::onDisable() {
    // Ends the subscription, whose lambda holds `this`, so a disabled component no longer opens
    // pages.
    clicks_.reset();
}

void HrefManager::attach() {
    engine::LinkText* text = gameObject().getComponent<engine::LinkText>();
    if (!text) {
        logError("no text with links on its object");
        return;
    }
    clicks_ = text->linkClicked.subscribe([this](const std::string& name) { OnHrefClick(name); });
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
    // Logged before the lookup, so a name with no entry still leaves a trace.
    world().console().info("Click on the " + hrefName);
    for (const auto& link : hyperLinkDetails) {
        if (link.hyperlinkName != hrefName) continue;
        // The marker must match the whole address: "@terms" is replaced, while "@terms2" would be
        // passed on as written.
        if (link.hyperlinkURL == "@terms")
            openPage(*this, legal_pages::kTermsUrl);
        else if (link.hyperlinkURL == "@privacy")
            openPage(*this, legal_pages::kPrivacyPolicyUrl);
        else
            openPage(*this, link.hyperlinkURL);
        return;
    }
}

}  // namespace snipwell
