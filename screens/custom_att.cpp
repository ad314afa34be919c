/*
 * Hands its two layout references to activateLayout once, on the first frame, so a later rotation
 * does not switch them.
 */
#include "screens/custom_att.h"

#include "engine/reflect/type_builder.h"
#include "screens/dialog_layout.h"

namespace snipwell {

void CustomATT::bind(engine::TypeBuilder<CustomATT>& t) {
    t.field("portait", &CustomATT::portait);
    t.field("landscape", &CustomATT::landscape);
}

void CustomATT::start() {
    activateLayout(*this, landscape, portait, LandscapeWhen::LandscapeLeft);
}

}  // namespace snipwell
