#pragma once
// The dialog the monetization layer opens when an ad is asked for without a connection: retry
// closes its layout once the device reports a connection again (the dialog's own object stays
// active), otherwise reports "RetryInternetCheck" and stays; quit reports "AppQuitNoInternet" and
// ends the game. Its layout is chosen on its first frame: landscape only for landscape left, and
// put up again whenever the dialog is opened anew.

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

class NoInternetDialog : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: landscape, portrait. Methods by name: retry, quite.
    static void bind(engine::TypeBuilder<NoInternetDialog>& t);

    engine::ObjectRef landscape;
    engine::ObjectRef portrait;

    void retry();
    void quite();
    /// Where the built-in player's press leads (button_route.h).
    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;
    /// Opened again (the layer finds no connection once more): the layout of its first frame.
    void onEnable() override;

private:
    engine::ObjectRef shown_;
};

}  // namespace snipwell
