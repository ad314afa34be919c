#pragma once
// The level selection: the chosen customer's levels (the girl's 1 and 2, the boy's 3, 4 and 5),
// those up to "unlockedLevels" open, the rest behind their lock icons. A pick stores
// "levelNumber", covers the list with the loading screen and, 1.5 s of game time later, destroys
// the shared menu background ("Background") and loads "GamePlay". A locked level does nothing.
// "unlockedLevels" is kept within the five levels here: 0 (a fresh install) becomes 1, anything
// above 5 becomes 5.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class UILevelSelection : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: levelsSelection, isLevelClicked, loadingScreen, unLockedLevels. Methods by
    /// name: OnLevelClick (1 to 5), OnBackClick.
    static void bind(engine::TypeBuilder<UILevelSelection>& t);

    /// The level list: children 0 to 4 are the buttons of levels 1 to 5, each with a "Lock" child.
    engine::ObjectRef levelsSelection;
    /// A level was picked and its load is pending.
    bool isLevelClicked = false;
    /// The loading cover.
    engine::ObjectRef loadingScreen;
    /// "unlockedLevels" after the first frame's correction.
    int unLockedLevels = 0;
    /// Interstitial requests made from this screen.
    int interstitialAdsShown = 0;

    void OnLevelClick(int levelNo);
    /// Back to the character selection.
    void OnBackClick();

    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;

private:
    static constexpr const char* kPlacement = "LevelSelection";
    engine::Routine adRoutine();
    engine::Routine loadRoutine();
    engine::GameObject* levelButton(size_t index);
};

}  // namespace snipwell
