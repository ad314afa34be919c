/*
 * Runs the choice of customer. start() reads the unlock count, locks the boy if it is too low and
 * starts the banner routine; the two click methods then lead on to the level selection or back to
 * the main menu. routeOf describes those same two methods by name, so a change to where they lead
 * has to be made there too.
 */
#include "screens/item_selection_script.h"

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
#include "services/bytebrew/bytebrew.h"

namespace snipwell {

void ItemSelectionScript::bind(engine::TypeBuilder<ItemSelectionScript>& t) {
    t.base<gameplay::RouteSource>();
    t.field("isClicked", &ItemSelectionScript::isClicked);
    t.field("_unlockLevels", &ItemSelectionScript::_unlockLevels);
    t.field("Boy", &ItemSelectionScript::Boy);
    t.method("OnSelectClick", &ItemSelectionScript::OnSelectClick);
    t.method("OnBackClick", &ItemSelectionScript::OnBackClick);
}

void ItemSelectionScript::start() {
    _unlockLevels = readPref(world().prefs(), prefkey::kUnlockedLevelsForCharacterSelection);
    // At 2 the boy is locked, at 3 he is open. Nothing here unlocks him, so the scene must hold
    // the button in its open state.
    if (_unlockLevels <= 2) {
        if (engine::Button* boy = Boy.get()) {
            boy->interactable = false;
            // Goes by position: placing another child before the lock icon would switch that one
            // on instead.
            if (engine::GameObject* lock = boy->gameObject().child(0)) lock->setActive(true);
        } else {
            logError("Boy is not set");
        }
    }
    startRoutine(ScreenAds::bannerRoutine(*this, "CharachterSelection"));
}

void ItemSelectionScript::OnSelectClick(int id) {
    // Only the first press stores an id, so a quick press on the other customer before the scene
    // changes does not overwrite the pick.
    if (!isClicked) {
        ButtonScript::clickSound(world());
        isClicked = true;
        writePref(world().prefs(), prefkey::kCharId, id);
        ByteBrew::NewCustomEvent("CharachterSelection",
                                 {{"CharachterSelection", id == kGirl ? std::string("Female") : std::string("Male")}});
    }
    world().scenes().loadScene("UILevelSelection");
}

void ItemSelectionScript::OnBackClick() {
    ButtonScript::clickSound(world());
    world().scenes().loadScene("UIMainMenu");
}

std::optional<gameplay::ButtonRoute> ItemSelectionScript::routeOf(std::string_view method,
                                                                  const engine::Arg& arg) const {
    if (method == "OnSelectClick") {
        // An argument that is not an int counts as the girl, and an int other than kGirl becomes
        // kBoy below, so the route holds one of the two.
        const int id = std::holds_alternative<int>(arg) ? std::get<int>(arg) : kGirl;
        return gameplay::ButtonRoute{gameplay::RouteKind::Customer, id == kGirl ? kGirl : kBoy};
    }
    if (method == "OnBackClick") return gameplay::ButtonRoute{gameplay::RouteKind::Back};
    return std::nullopt;
}

}  // namespace snipwell
