/*
 * Gates the first scene on the terms answer and then moves on. start either opens the panel and
 * waits, or takes the stored answer and starts nextScene at once. Both panel buttons end in
 * answer, which stores the result and starts that same routine. In scenes with another build
 * index, neither path loads anything.
 */
#include "screens/splash_manage.h"

#include <string>

#include "core/pref_keys.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"

namespace snipwell {

void SplashManage::bind(engine::TypeBuilder<SplashManage>& t) {
    t.base<gameplay::RouteSource>();
    t.field("TermsPanel", &SplashManage::TermsPanel);
    t.field("PrivacyButton", &SplashManage::PrivacyButton);
    t.field("Background", &SplashManage::Background);
    t.field("userConsent", &SplashManage::userConsent);
    t.method("OnClickYes", &SplashManage::OnClickYes);
    t.method("OnClickNo", &SplashManage::OnClickNo);
}

void SplashManage::start() {
    if (world().scenes().activeScene().buildIndex != 0) {
        setActive(Background, "Background", false);
        setActive(PrivacyButton, "PrivacyButton", true);
        return;
    }
    engine::Prefs& prefs = world().prefs();
    // No routine is started on this branch, so the splash stays until answer starts nextScene.
    if (readPref(prefs, prefkey::kTermsShown) == 0) {
        setActive(TermsPanel, "TermsPanel", true);
        return;
    }
    userConsent = readPref(prefs, prefkey::kUserConsent) != 0;
    startRoutine(nextScene());
}

void SplashManage::OnClickYes() {
    answer(true);
}

void SplashManage::OnClickNo() {
    answer(false);
}

void SplashManage::answer(bool accepted) {
    engine::Prefs& prefs = world().prefs();
    writePref(prefs, prefkey::kUserConsent, accepted ? 1 : 0);
    writePref(prefs, prefkey::kTermsShown, 1);
    userConsent = accepted;
    setActive(TermsPanel, "TermsPanel", false);
    // An answer given in a later scene is stored without a load, because only build index 0 moves
    // on.
    if (world().scenes().activeScene().buildIndex == 0) startRoutine(nextScene());
}

engine::Routine SplashManage::nextScene() {
    co_await engine::wait::seconds(1.5f);
    co_await engine::wait::seconds(0.5f);
    // The index is read after the waits, so the step counts from the scene active by then: 0 loads
    // 1.
    world().scenes().loadScene(world().scenes().activeScene().buildIndex + 1);
}

std::optional<gameplay::ButtonRoute> SplashManage::routeOf(std::string_view method, const engine::Arg&) const {
    if (method == "OnClickYes") return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
    return std::nullopt;
}

// An unset reference is logged under its field name and skipped, so the caller's remaining steps
// still run.
void SplashManage::setActive(const engine::ObjectRef& object, const char* field, bool active) {
    if (engine::GameObject* o = object.get())
        o->setActive(active);
    else
        logError(std::string(field) + " is not set");
}

}  // namespace snipwell
