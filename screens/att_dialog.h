#pragma once
// The tracking notice: shows its landscape layout for every orientation but portrait, chosen on
// its first frame; OK only logs.

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class ATTDialog : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: portrait, landscape. Methods by name: OKClicked.
    static void bind(engine::TypeBuilder<ATTDialog>& t);

    engine::ObjectRef portrait;
    engine::ObjectRef landscape;

    void OKClicked();
    /// Where the built-in player's press leads (button_route.h).
    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;
};

}  // namespace snipwell
