/*
 * Picks one index at random and pushes it through everything that depends on the colour. awake
 * writes the index to ColorId, tints the listed images and keeps it in picked_; wetInColour then
 * uses picked_ to cut the matching slice out of WetStyles and overwrites the dye manager's
 * sprites. It has to finish before GirlDyingManager's start reads ColorId, otherwise pictures and
 * tint would come from different sets.
 */
#include "gameplay/dye/dye_colour_pick.h"

#include <algorithm>
#include <string>

#include "engine/app/random.h"
#include "engine/assets/asset_codecs.h"
#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/dye/dye_char_manager.h"
#include "gameplay/dye/girl_dying_manager.h"

namespace gameplay {

void DyeColourPick::bind(engine::TypeBuilder<DyeColourPick>& t) {
    t.field("Dyeing", &DyeColourPick::Dyeing);
    t.field("Colors", &DyeColourPick::Colors);
    t.field("Tinted", &DyeColourPick::Tinted);
    t.field("WetStyles", &DyeColourPick::WetStyles);
}

void DyeColourPick::awake() {
    GirlDyingManager* dyeing = Dyeing.get();
    if (!dyeing) return logError("Dyeing is not set; the scene's ColorId stays");
    // Only sets that have both pictures and a colour can be drawn.
    const int sets = std::min(dyeing->colourSets(), static_cast<int>(Colors.size()));
    if (sets <= 0) return logError("no colour set has both pictures and a colour; the scene's ColorId stays");
    picked_ = world().app().random().range(0, sets);
    dyeing->ColorId = picked_;
    const engine::Color& colour = Colors[static_cast<size_t>(picked_)];
    for (const auto& ref : Tinted)
        if (engine::Image* image = ref.get()) image->color = {colour.r, colour.g, colour.b, image->color.a};
    if (!WetStyles.empty()) wetInColour();
}

void DyeColourPick::wetInColour() {
    // Set 2 starts at index 10 and needs 15 entries; with 12 entries the shortage is logged and no
    // wet picture is changed.
    const size_t first = static_cast<size_t>(picked_) * kWetPictures;
    if (first + kWetPictures > WetStyles.size())
        return logError("WetStyles has no wet pictures for colour set " + std::to_string(picked_) +
                        "; the wet hair keeps its pictures");
    // Dyeing is not checked again because awake, the one caller, has already returned when it is
    // null.
    DyeCharManager* manager = Dyeing->DyingManage.get();
    if (!manager) return logError("the dye manager is not set; the wet hair keeps its pictures");
    const engine::SpriteRef& wet = WetStyles[first];
    manager->DefaltHairDrying = wet;
    for (const engine::ObjectRef* shown : {&manager->WetHairParent, &manager->HairDryingParent})
        if (engine::GameObject* o = shown->get())
            if (auto* image = o->getComponent<engine::Image>()) image->sprite = wet;
    engine::GameObject* drying = manager->HairDryingParent.get();
    if (!drying) return;
    size_t next = first + 1;
    for (SpriteAnimation* animation : drying->getComponents<SpriteAnimation>()) {
        // For set 1 the slice is 5 to 9: the animations take 6 and 7, then 8 and 9, and a third
        // one stops here with its own frames.
        if (next + 2 > first + kWetPictures) break;
        animation->frames = {WetStyles[next], WetStyles[next + 1]};
        next += 2;
    }
}

}  // namespace gameplay
