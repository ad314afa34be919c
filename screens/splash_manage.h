#pragma once
// The splash screen, first in the build order. On the first launch it shows the terms panel and
// waits for an answer; otherwise (and after the answer) it loads the next scene of the build order
// two seconds later. Either answer is remembered ("TermsShown"), so the panel never returns; the
// answer itself is kept as "userConsent". In any later scene the same component only hides its
// background and shows the privacy button it holds.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class SplashManage : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: TermsPanel, PrivacyButton, Background, userConsent. Methods by name:
    /// OnClickYes, OnClickNo.
    static void bind(engine::TypeBuilder<SplashManage>& t);

    /// The terms panel with its accept and decline buttons; inactive as loaded.
    engine::ObjectRef TermsPanel;
    /// The privacy-policy button; its click is bound in the scene.
    engine::ObjectRef PrivacyButton;
    /// The splash background.
    engine::ObjectRef Background;
    /// The terms panel's answer, as loaded from or stored to "userConsent".
    bool userConsent = false;

    /// The terms panel's accept button.
    void OnClickYes();
    /// The terms panel's decline button: the start-up goes on all the same.
    void OnClickNo();

    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;

private:
    void answer(bool accepted);
    engine::Routine nextScene();
    void setActive(const engine::ObjectRef& object, const char* field, bool active);
};

}  // namespace snipwell
