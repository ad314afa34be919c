#pragma once
// One dye target: a hair lock (its colour picture is its parent's UI image) or a streak on the
// cap (its colour picture is its own UI image). Each entry of the brush's tip ("DyeBrushInner")
// into the target's trigger is one stroke that deepens the colour by 0.05 of alpha; holding the
// brush still inside adds nothing. At 0.9 the target is finished: its collider goes off, it counts
// once against TotalHairs and shows full colour, and the target that brings the count to 0 sends
// "OnDyeComplete" (a lock) or "OnDyeCompleteSterak" (a streak) up to the activity controller.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/process_state.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace gameplay {

class DyeingBrush : public engine::Component {
public:
    /// Scene fields: temp, IsSterak, DoneHair, FirstDone.
    static void bind(engine::TypeBuilder<DyeingBrush>& t);

    /// Name of the brush tip's object; only its entries are strokes.
    static constexpr const char* kBrushTip = "DyeBrushInner";
    /// Alpha added by one stroke, and the alpha at which a target is finished.
    static constexpr float kStroke = 0.05f;
    static constexpr float kFinished = 0.9f;

    /// Locks (or streaks) still to dye, shared by every target of the level. Each level sets it
    /// when it starts (GirlDyingManager) and the drying step sets it for the streaks.
    static inline engine::ProcessValue<int> TotalHairs{8};

    /// Working colour of the last stroke.
    engine::Color temp;
    /// false: a lock, coloured through its parent's UI image; true: a streak, through its own.
    bool IsSterak = false;
    /// This target sent the completion message.
    bool DoneHair = false;
    /// This target has been counted.
    bool FirstDone = false;

    /// The upward message this target sends when it brings the count to 0.
    std::string_view completionMessage() const { return IsSterak ? "OnDyeCompleteSterak" : "OnDyeComplete"; }

    /// The picture whose alpha the strokes raise; null when the scene gave it none.
    engine::Image* colourImage() const;

    void onTriggerEnter2D(engine::Collider2D& other) override;

private:
    void stroke();
};

}  // namespace gameplay
