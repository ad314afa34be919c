/*
 * Draws a random colour set on waking and spreads it two ways. The index goes into the
 * GirlDyingManager, whose start turns it into pictures, and the set's colour goes into the tinted
 * images.
 */
#include "gameplay/dye/dye_colour_pick.h"

#include <algorithm>
#include <string>

#include "engine/app/app_services.h"
#include "engine/app/console.h"
#include "engine/app/random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/dye/girl_dying_manager.h"

namespace gameplay {

void DyeColourPick::bind(engine::TypeBuilder<DyeColourPick>& t) {
    t.field("Dyeing", &DyeColourPick::Dyeing);
    t.field("Colors", &DyeColourPick::Colors);
    t.field("Tinted", &DyeColourPick::Tinted);
}

void DyeColourPick::awake() {
    GirlDyingManager* dyeing = Dyeing.get();
    const std::string where = "DyeColourPick on '" + gameObject().path() + "': ";
    if (!dyeing) return world().console().error(where + "Dyeing is not set; the scene's ColorId stays");
    // Only sets that have both pictures and a colour can be drawn.
    const int sets = std::min(dyeing->colourSets(), static_cast<int>(Colors.size()));
    // The smaller count bounds the draw: 7 styles hold 2 full sets, so with 3 Colors sets is 2.
    if (sets <= 0)
        return world().console().error(where +
                                       "no colour set has both pictures and a colour; the scene's ColorId stays");
    picked_ = world().app().random().range(0, sets);
    // This has to happen before GirlDyingManager::start reads ColorId, or the wish would show
    // another set than the tint.
    dyeing->ColorId = picked_;
    const engine::Color& colour = Colors[static_cast<size_t>(picked_)];
    for (const auto& ref : Tinted)
        if (engine::Image* image = ref.get()) image->color = {colour.r, colour.g, colour.b, image->color.a};
}

}  // namespace gameplay
