/*
 * Copies one colour set into the objects that show it, once, in start. ColorId must be final by
 * then, because later changes are not picked up. The wish and the manager's final picture come
 * from the same entry, which keeps the request and the result alike.
 */
#include "gameplay/dye/girl_dying_manager.h"

#include <string>

#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/dye/dye_char_manager.h"
#include "gameplay/dye/dyeing_brush.h"

namespace gameplay {

void GirlDyingManager::bind(engine::TypeBuilder<GirlDyingManager>& t) {
    t.field("styles", &GirlDyingManager::styles);
    t.field("ColorId", &GirlDyingManager::ColorId);
    t.field("TotalHairsToDye", &GirlDyingManager::TotalHairsToDye);
    t.field("ReqInner", &GirlDyingManager::ReqInner);
    t.field("DyingManage", &GirlDyingManager::DyingManage);
}

void GirlDyingManager::start() {
    // Set ahead of the checks, so the locks are counted correctly even when styles is empty.
    DyeingBrush::TotalHairs = TotalHairsToDye;
    if (colourSets() == 0) return error("styles holds no colour set (three pictures each)");
    int c = ColorId;
    if (c < 0 || c >= colourSets()) {
        error("ColorId " + std::to_string(c) + " is outside the " + std::to_string(colourSets()) +
              " colour sets; set 0 is used");
        c = 0;
    }
    // Set 2 begins at index 6: 6 is the dried hair, 7 the final look and 8 the streak picture.
    const size_t first = static_cast<size_t>(c) * 3;
    if (DyeCharManager* manager = DyingManage.get()) {
        manager->AfterDryerImage = styles[first];
        manager->AfterSterakFinal = styles[first + 1];
        manager->SterakBefore = styles[first + 2];
    } else {
        error("DyingManage is not set");
    }
    if (engine::Image* wish = ReqInner.get())
        wish->sprite = styles[first + 1];
    else
        error("ReqInner is not set");
}

void GirlDyingManager::error(const std::string& text) {
    logError(text);
}

}  // namespace gameplay
