#pragma once
// Puts up the rate-us dialog's layout for the orientation each time the dialog is opened:
// landscape unless the screen is portrait either way up.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class RateUsOrientationManager : public engine::Component {
public:
    /// Scene fields: LandscapeDialog, PortraitDialog.
    static void bind(engine::TypeBuilder<RateUsOrientationManager>& t);

    engine::ObjectRef LandscapeDialog;
    engine::ObjectRef PortraitDialog;

protected:
    void onEnable() override;
};

}  // namespace snipwell
