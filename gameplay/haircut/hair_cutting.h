#pragma once
// A lock of hair that the scissors cut twice: its picture with a box collider used as a 2D trigger.
// While a collider whose object is named "Scissor" stays in the trigger, the scissors' cutting
// effect (child 0 of that collider's parent) shows and the cut timer runs down by the frame time;
// at 0.1 the lock is cut: the first cut shortens it (SpriteToChange[0]) and moves the hint hand on,
// the second shortens it again (SpriteToChange[1]), retires the lock and counts it off TotalHairs.
// The timer is kept while the scissors are away, so a cut may take several passes (0.9 s of
// contact in all). The lock that brings TotalHairs to 0 sends the upward message "DoneCutting".

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/process_state.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class HairCutting : public engine::Component {
public:
    /// Scene fields: SpriteToChange, HintHands, temp, DoneHair, FirstDone.
    static void bind(engine::TypeBuilder<HairCutting>& t);

    /// The name of the scissors' cutting collider's object.
    static constexpr const char* kScissorName = "Scissor";
    /// The upward message of the last lock cut.
    static constexpr const char* kDoneMessage = "DoneCutting";
    static constexpr int kLocks = 6;

    /// Locks still to cut; 6 when first used and again on every lock's first frame.
    static inline engine::ProcessValue<int> TotalHairs{kLocks};

    /// The lock after the first cut (0) and after the second (1).
    std::vector<engine::SpriteRef> SpriteToChange;
    /// Hint hands for the first (0) and the second cut (1).
    std::vector<engine::ObjectRef> HintHands;
    /// Its alpha is the cut timer.
    engine::Color temp;
    bool DoneHair = false;
    bool FirstDone = false;

    void onTriggerStay2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

protected:
    void start() override;

private:
    void cut(engine::GameObject* effect);
    void setHint(size_t index, bool on);
};

}  // namespace gameplay
