/*
 * Chooses the dialog's layout on start, and gives its one button, OKClicked, both a route and a
 * log line.
 */
#include "screens/att_dialog.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/vantrel.h"
#include "screens/dialog_layout.h"

namespace snipwell {

void ATTDialog::bind(engine::TypeBuilder<ATTDialog>& t) {
    t.base<gameplay::RouteSource>();
    t.field("portrait", &ATTDialog::portrait);
    t.field("landscape", &ATTDialog::landscape);
    t.method("OKClicked", &ATTDialog::OKClicked);
}

void ATTDialog::start() {
    activateLayout(*this, landscape, portrait, LandscapeWhen::NotPortrait);
}

// Any method name other than OKClicked gets nullopt, so this dialog declares no route for it.
std::optional<gameplay::ButtonRoute> ATTDialog::routeOf(std::string_view method, const engine::Arg&) const {
    if (method == "OKClicked") return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
    return std::nullopt;
}

void ATTDialog::OKClicked() {
    // With no instance for this world, the press is simply not logged.
    if (vantrel::Vantrel* v = vantrel::Vantrel::Instance(world())) v->log("Showing ATT Dialog.");
}

}  // namespace snipwell
