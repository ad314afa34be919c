#pragma once
// The start-up scene's driver: starts the monetization layer (the facade's initVantrel, reached
// by name) and loads the main menu "UIMainMenu" three seconds (game time) after
// its first frame, through the timed invocation "loadNextScene". The monetization layer may load
// the menu earlier on its own; both lead there.

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class Init_Vantrel : public engine::Component {
public:
    /// Methods by name: loadNextScene.
    static void bind(engine::TypeBuilder<Init_Vantrel>& t);

    /// Loads "UIMainMenu".
    void loadNextScene();

protected:
    void start() override;
};

}  // namespace snipwell
