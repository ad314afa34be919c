/*
 * Turns entries of the brush tip into alpha steps on a picture and counts the finished targets.
 * The picture itself holds the progress: stroke reads its colour, raises the alpha and writes it
 * back. TotalHairs ties the targets into one group, so it must hold their number before the first
 * of them is finished.
 */
#include "gameplay/dye/dyeing_brush.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"

namespace gameplay {

void DyeingBrush::bind(engine::TypeBuilder<DyeingBrush>& t) {
    t.field("temp", &DyeingBrush::temp);
    t.field("IsSterak", &DyeingBrush::IsSterak);
    t.field("DoneHair", &DyeingBrush::DoneHair);
    t.field("FirstDone", &DyeingBrush::FirstDone);
    t.sendsUpward(&DyeingBrush::completionMessage);
}

engine::Image* DyeingBrush::colourImage() const {
    engine::GameObject* holder = IsSterak ? &gameObject() : gameObject().parent();
    return holder ? holder->getComponent<engine::Image>() : nullptr;
}

void DyeingBrush::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() == kBrushTip) stroke();
}

void DyeingBrush::stroke() {
    engine::Image* image = colourImage();
    if (!image) {
        logError(std::string("no UI image to colour on ") + (IsSterak ? "the streak itself" : "the lock's parent"));
        return;
    }
    temp = image->color;
    temp.a += kStroke;
    // An alpha of 0.87 becomes 0.92 here, counts as finished and is then raised to 1.
    if (temp.a >= kFinished) {
        if (auto* box = getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
        if (!FirstDone) TotalHairs = *TotalHairs - 1;
        temp.a = 1.0f;
        FirstDone = true;
        if (*TotalHairs == 0 && !DoneHair) {
            DoneHair = true;
            // Written before the message goes out, since the return below skips the common write
            // at the end.
            image->color = temp;
            if (!IsSterak) world().console().info("Complete Color");
            gameObject().sendMessageUpwards(completionMessage());
            return;
        }
    }
    image->color = temp;
}

}  // namespace gameplay
