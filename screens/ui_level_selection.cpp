/*
 * Opens the level buttons the player may use and turns a pick into a stored level number and a
 * delayed load. start corrects the stored unlock count first, since both the unlocking loop and
 * the check in OnLevelClick rely on unLockedLevels. A valid pick starts two independent routines,
 * one for the ad and one for the load, with isLevelClicked as the load's permission.
 */
#include "screens/ui_level_selection.h"

#include <string>

#include "core/button_script.h"
#include "core/level_catalogue.h"
#include "core/pref_keys.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "screens/screen_ads.h"

namespace snipwell {

void UILevelSelection::bind(engine::TypeBuilder<UILevelSelection>& t) {
    t.base<gameplay::RouteSource>();
    t.field("levelsSelection", &UILevelSelection::levelsSelection);
    t.field("isLevelClicked", &UILevelSelection::isLevelClicked);
    t.field("loadingScreen", &UILevelSelection::loadingScreen);
    t.field("unLockedLevels", &UILevelSelection::unLockedLevels);
    t.method("OnLevelClick", &UILevelSelection::OnLevelClick);
    t.method("OnBackClick", &UILevelSelection::OnBackClick);
}

engine::GameObject* UILevelSelection::levelButton(size_t index) {
    engine::GameObject* list = levelsSelection.get();
    if (!list) {
        logError("levelsSelection is not set");
        return nullptr;
    }
    return list->child(index);
}

void UILevelSelection::start() {
    engine::Prefs& prefs = world().prefs();
    const bool girl = readPref(prefs, prefkey::kCharId) == kGirl;
    // The girl runs through indexes 0 and 1, any other character through 2, 3 and 4. Buttons are
    // only switched on here, so the other customer's stay as the scene loaded them.
    for (size_t i = girl ? 0 : 2; i < (girl ? 2u : 5u); ++i)
        if (engine::GameObject* button = levelButton(i)) button->setActive(true);

    unLockedLevels = readPref(prefs, prefkey::kUnlockedLevels);
    world().console().info("-------------------   " + std::to_string(unLockedLevels));
    // Below 1 only a corrupt store can hold; it would lock even the first level for good.
    if (unLockedLevels < 1) writePref(prefs, prefkey::kUnlockedLevels, 1);
    if (unLockedLevels > kLevelCount) writePref(prefs, prefkey::kUnlockedLevels, kLevelCount);
    // Read again so that the field holds the corrected value: a stored 9 is written back as 5 and
    // read as 5.
    unLockedLevels = readPref(prefs, prefkey::kUnlockedLevels);

    // Counts from the first level whoever is chosen, so hidden buttons are unlocked too. With 3
    // unlocked it handles indexes 0, 1 and 2; a missing button ends the loop.
    for (size_t i = 0; static_cast<int>(i) < unLockedLevels && i < static_cast<size_t>(kLevelCount); ++i) {
        engine::GameObject* button = levelButton(i);
        if (!button) break;
        if (auto* b = button->getComponent<engine::Button>()) b->interactable = true;
        if (engine::GameObject* lock = button->findChild("Lock"))
            lock->setActive(false);
        else
            logError("level button '" + button->path() + "' has no \"Lock\" child");
    }
    startRoutine(ScreenAds::bannerRoutine(*this, kPlacement));
}

void UILevelSelection::OnLevelClick(int levelNo) {
    // Cleared before the check, so a refused pick leaves no load pending: level 4 with 3 unlocked
    // returns here with the flag down.
    isLevelClicked = false;
    if (levelNo > unLockedLevels) return;
    ButtonScript::clickSound(world());
    isLevelClicked = true;
    writePref(world().prefs(), prefkey::kLevelNumber, levelNo);
    if (engine::GameObject* list = levelsSelection.get()) list->setActive(false);
    if (engine::GameObject* cover = loadingScreen.get())
        cover->setActive(true);
    else
        logError("loadingScreen is not set");
    // The ad is requested at 1.0 s and the load follows at 1.5 s, whether or not the request went
    // through.
    startRoutine(adRoutine());
    startRoutine(loadRoutine());
}

engine::Routine UILevelSelection::adRoutine() {
    co_await engine::wait::seconds(1.0f);
    const AdCount count{interstitialAdsShown, "AdsCountLevelSelection"};
    screenAds(*this).interstitial(kPlacement, &count);
}

engine::Routine UILevelSelection::loadRoutine() {
    co_await engine::wait::seconds(1.5f);
    // The first routine to arrive uses up the flag, so a second one from a repeated pick ends
    // without loading again.
    if (!isLevelClicked) co_return;
    isLevelClicked = false;
    if (engine::GameObject* background = world().findByName("Background")) background->destroy();
    world().scenes().loadScene("GamePlay");
}

void UILevelSelection::OnBackClick() {
    ButtonScript::clickSound(world());
    world().scenes().loadScene("VehicleSelectionScene");
}

std::optional<gameplay::ButtonRoute> UILevelSelection::routeOf(std::string_view method, const engine::Arg& arg) const {
    // The level number travels in the argument; without an int there is no level to offer and the
    // result is empty.
    if (method == "OnLevelClick" && std::holds_alternative<int>(arg))
        return gameplay::ButtonRoute{gameplay::RouteKind::Level, std::get<int>(arg)};
    if (method == "OnBackClick") return gameplay::ButtonRoute{gameplay::RouteKind::Back};
    return std::nullopt;
}

}  // namespace snipwell
