// The splash with its terms panel, the start-up scene, the loading bar and the objects that carry
// over from scene to scene.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/link_text.h"
#include "screens/bg_check.h"
#include "screens/legal_pages.h"
#include "screens/loading_bar_controller.h"
#include "screens/screen_world.h"
#include "screens/splash_manage.h"

namespace {

using screen_test::ScreenWorld;

// Accept and decline differ only in the stored consent; both close the panel, mark the terms as
// shown and start the same two-second wait.
TEST(Splash, TheTermsPanelWaitsForAnAnswerOnTheFirstLaunchOnly) {
    const struct {
        const char* answer;
        int consent;
    } answers[] = {{"Canvas/TermsPanel/Panel/AcceptButton", 1}, {"Canvas/TermsPanel/Panel/DeclineButton", 0}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        ScreenWorld s;
        s.open("Splash");
        EXPECT_TRUE(s.active("Canvas/TermsPanel"));
        // Ten seconds is far longer than the two-second delay, which shows that the delay counts
        // from the answer and not from the scene's start.
        EXPECT_EQ(s.sceneAfter(10.0), "Splash") << "no answer, no start-up";
        s.click(a.answer);
        EXPECT_FALSE(s.active("Canvas/TermsPanel"));
        EXPECT_EQ(s.pref("TermsShown"), 1);
        // Declining stores an explicit 0, so a refusal can be told apart from an answer that was
        // never given.
        EXPECT_EQ(s.pref("userConsent"), a.consent);
        // The two waits bracket the delay: nothing at 1.9 s, the new scene by 2.1 s.
        EXPECT_EQ(s.sceneAfter(1.9), "Splash");
        EXPECT_EQ(s.sceneAfter(0.2), "StartUp") << "two seconds after the answer";
    }
    // A later launch: no panel, the stored answer read back, the next scene 2 s after the start.
    ScreenWorld later;
    later.open("Splash", {{"TermsShown", 1}, {"userConsent", 1}});
    EXPECT_FALSE(later.active("Canvas/TermsPanel"));
    // The consent was stored as 1 before the scene loaded and no button is pressed here, so the
    // field can only be true by being read back.
    EXPECT_TRUE(later.object("Splash").getComponent<snipwell::SplashManage>()->userConsent);
    EXPECT_EQ(later.sceneAfter(1.9), "Splash");
    EXPECT_EQ(later.sceneAfter(0.2), "StartUp");
}

TEST(Splash, TheTermsTextLinksOpenTheTermsAndThePrivacyPolicy) {
    ScreenWorld s;
    s.open("Splash");
    auto* text = s.object("Canvas/TermsPanel/Panel/Terms").getComponent<engine::LinkText>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->visibleText().find("Terms of Use"), std::string_view::npos);
    EXPECT_NE(text->visibleText().find("Privacy Policy"), std::string_view::npos);
    // The links are raised by their ids, without a pointer press on the words. The opened
    // addresses are then compared as a whole list, so order and number count too.
    text->raiseLink("terms");
    text->raiseLink("privacy");
    EXPECT_EQ(s.opened(), (std::vector<std::string>{std::string(snipwell::legal_pages::kTermsUrl),
                                                    std::string(snipwell::legal_pages::kPrivacyPolicyUrl)}));
}

TEST(Splash, InAnyLaterSceneItOnlyHidesItsBackgroundAndShowsThePrivacyButton) {
    ScreenWorld s;
    // A small scene made from text stands in for a later scene. It has SplashManage with its three
    // objects, and the terms and the privacy button start inactive.
    ASSERT_EQ(s.w.loadText(R"({"objects": [
        {"name": "Holder", "components": [{"type": "SplashManage", "TermsPanel": "Terms", "PrivacyButton": "Privacy",
                                           "Background": "Back"}]},
        {"name": "Terms", "active": false}, {"name": "Privacy", "active": false}, {"name": "Back"}]})"),
              "");
    // Runs well past the first frame, so that a panel or a scene load that came late would show up
    // too.
    s.w.frames(150);
    EXPECT_FALSE(s.active("Back"));
    EXPECT_TRUE(s.active("Privacy"));
    EXPECT_FALSE(s.active("Terms"));
    EXPECT_FALSE(s.w.world->scenes().hasPendingLoad());
    // TermsShown is absent, which in the Splash scene would open the panel. Here it stays closed,
    // so the stored value alone does not decide it.
    EXPECT_FALSE(s.pref("TermsShown").has_value());
}

TEST(StartUp, LoadsTheMainMenuThreeSecondsInAndKeepsItsDummyBar) {
    ScreenWorld s;
    s.open("StartUp");
    // Brackets the three seconds: still the start-up at 2.9 s, the main menu by 3.1 s.
    EXPECT_EQ(s.sceneAfter(2.9), "StartUp");
    EXPECT_EQ(s.sceneAfter(0.2), "UIMainMenu");
    EXPECT_NE(s.w.world->findByPath("DummyBar"), nullptr) << "DummyBarLoaded keeps its object";
    // One more second in the menu shows that nothing carried over from the start-up scene loads
    // another one.
    EXPECT_EQ(s.sceneAfter(1.0), "UIMainMenu");
}

TEST(LoadingBar, FillsInTwoSecondsOfGameTimeAndRestartsWhenEnabledAgain) {
    ScreenWorld s;
    ASSERT_EQ(s.w.loadText(R"({"objects": [
        {"name": "Bar", "components": [{"type": "Image", "sprite": "loading_bar_fill"},
            {"type": "LoadingBarController", "targetObject": "Bar", "loadingBar": "Bar"}]}]})"),
              "");
    // The bar switches itself off and on during its first frame, so the state is checked only
    // after that frame has run.
    s.w.frames(1);
    engine::GameObject& bar = s.object("Bar");
    auto* image = bar.getComponent<engine::Image>();
    auto* controller = bar.getComponent<snipwell::LoadingBarController>();
    EXPECT_TRUE(bar.activeSelf()) << "the first frame's double re-activation ends active";
    EXPECT_TRUE(controller->isLoading);
    // One of two seconds gives a fill of 0.5; the tolerance of 0.02 equals 0.04 s of filling and
    // absorbs the frame steps.
    s.w.runFor(1.0);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    // In total 2.05 s have passed, a little more than the full time, so the fill must stop at
    // exactly 1 and not run over.
    s.w.runFor(1.05);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    bar.setActive(false);
    EXPECT_FALSE(controller->isLoading);
    // Enabling resets the fill at once: no frame runs between this call and the check for 0.
    bar.setActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // Game time: at half speed one second fills a quarter.
    s.w.world->setTimeScale(0.5f);
    // One second at time scale 0.5 is 0.5 s of game time, and 0.5 of 2 s is 0.25.
    s.w.runFor(1.0);
    EXPECT_NEAR(image->fillAmount(), 0.25f, 0.02f);
}

TEST(SharedBackground, TheFirstCarriesOverAndALaterOneDestroysItself) {
    ScreenWorld s;
    s.open("UIMainMenu");
    snipwell::BgCheck* first = snipwell::BgCheck::instance.get();
    ASSERT_NE(first, nullptr);
    // The object's id is kept along with the component pointer, so that a new object placed at the
    // same address could not pass for the first one.
    const engine::ObjectId firstObject = first->gameObject().id();
    // The load is only requested here; the two frames that follow carry it out and let the second
    // scene's own background remove itself.
    ASSERT_TRUE(s.w.world->scenes().loadScene("VehicleSelectionScene"));
    s.w.frames(2);
    const auto backgrounds = s.w.world->findComponents<snipwell::BgCheck>(true);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0], first);
    EXPECT_EQ(backgrounds[0]->gameObject().id(), firstObject);
}

}  // namespace
