#pragma once
// The character selection: the girl or the boy. The boy stays locked, with his lock icon showing,
// until both girl levels are done ("unlockedLevels" above 2). The first pick on a visit stores
// "CharId", reports it to ByteBrew ("CharachterSelection") and loads the level selection; a later
// press only loads it again.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
}  // namespace engine

namespace snipwell {

class ItemSelectionScript : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: isClicked, _unlockLevels, Boy. Methods by name: OnSelectClick (0 girl,
    /// 1 boy), OnBackClick.
    static void bind(engine::TypeBuilder<ItemSelectionScript>& t);

    /// A customer has been picked on this visit.
    bool isClicked = false;
    /// "unlockedLevels" as read on the first frame.
    int _unlockLevels = 1;
    /// The boy's button; its first child is his lock icon.
    engine::ComponentRef<engine::Button> Boy;

    void OnSelectClick(int id);
    /// Back to the main menu.
    void OnBackClick();

    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;
};

}  // namespace snipwell
