#pragma once
// The two layouts of a dialog, portrait and landscape: each dialog activates the one its rule
// picks for the screen's orientation and leaves the other as it is.

#include "engine/base/app_services.h"
#include "engine/core/object_ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace snipwell {

enum class LandscapeWhen {
    LandscapeLeft,   ///< only landscape left; every other orientation is portrait
    NotPortrait,     ///< anything but portrait (portrait upside down included)
    NotAnyPortrait,  ///< neither portrait nor portrait upside down
};

bool wantsLandscape(engine::ScreenOrientation o, LandscapeWhen rule);

/// Activates the layout `rule` picks for the device's orientation now and returns it (null when
/// that field is not set, which is reported).
engine::GameObject* activateLayout(engine::Component& dialog, const engine::ObjectRef& landscape,
                                   const engine::ObjectRef& portrait, LandscapeWhen rule);

}  // namespace snipwell
