/*
 * Keeps one of two layouts visible while the dialog is open and hides it when a retry finds a
 * connection. start picks the layout and stores it in shown_; later enables reuse that choice
 * instead of reading the orientation again, and retry hides that same object.
 */
#include "screens/no_internet_dialog.h"

#include "engine/base/app_services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/vantrel.h"
#include "screens/dialog_layout.h"

namespace snipwell {

void NoInternetDialog::bind(engine::TypeBuilder<NoInternetDialog>& t) {
    t.base<gameplay::RouteSource>();
    t.field("landscape", &NoInternetDialog::landscape);
    t.field("portrait", &NoInternetDialog::portrait);
    t.method("retry", &NoInternetDialog::retry);
    t.method("quite", &NoInternetDialog::quite);
}

void NoInternetDialog::start() {
    if (engine::GameObject* layout = activateLayout(*this, landscape, portrait, LandscapeWhen::LandscapeLeft))
        shown_ = engine::ObjectRef(*layout);
}

void NoInternetDialog::onEnable() {
    // On the first activation onEnable runs before start, so shown_ is still empty and nothing
    // happens here. Once a retry has hidden the layout, this line brings it back at the next
    // opening.
    if (engine::GameObject* layout = shown_.get()) layout->setActive(true);
}

void NoInternetDialog::retry() {
    // Every state other than NotReachable counts as connected.
    if (world().app().internetReachability() != engine::InternetReachability::NotReachable) {
        // The layout that was put up; before the first frame, the one the rule would pick.
        engine::GameObject* layout = shown_.get();
        if (!layout)
            layout = (wantsLandscape(world().app().orientation(), LandscapeWhen::LandscapeLeft) ? landscape : portrait)
                         .get();
        if (layout) layout->setActive(false);
        return;
    }
    if (vantrel::Vantrel* v = vantrel::Vantrel::Instance(world())) {
        v->logEvent("RetryInternetCheck");
        v->log("There is No Network Connection.");
    }
}

std::optional<gameplay::ButtonRoute> NoInternetDialog::routeOf(std::string_view method, const engine::Arg&) const {
    // Just retry has a route; for quite, as for an unknown name, the result is empty.
    if (method == "retry") return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
    return std::nullopt;
}

void NoInternetDialog::quite() {
    if (vantrel::Vantrel* v = vantrel::Vantrel::Instance(world())) v->logEvent("AppQuitNoInternet");
    world().app().quit();
}

}  // namespace snipwell
