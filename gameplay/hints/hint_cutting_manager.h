#pragma once
// The hint pop-ups that tell the player which tool comes next. PopUps[0] is the hint panel shown
// with every hint; PopUps[3] is the parent whose children 0 to 11 are the hint pictures. The
// activities reach the manager through Instance, set when it is enabled, so its object must be
// active when the level scene starts.
//
// Hint pictures by index: 0 water spray, 1 comb, 2 scissors, 3 hair dryer, 4 after-shave,
// 5 plucker, 6 razor, 7 shaving foam, 8 shower, 10 dye brush, 11 shaving machine (9 is unused).
//
// A missing reference (too few PopUps, an empty entry, a picture index the parent does not have)
// is a scene fault: the call stops at that point, silently.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_singleton.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class HintCuttingManager : public engine::Component {
public:
    /// Scene field: PopUps. Methods by name: ShowItem(int), OffItems.
    static void bind(engine::TypeBuilder<HintCuttingManager>& t);

    /// Number of hint pictures under PopUps[3].
    static constexpr int kPictures = 12;

    /// The manager most recently enabled; never cleared by the manager, empty once it is destroyed.
    static inline engine::SceneSingleton<HintCuttingManager> Instance;

    std::vector<engine::ObjectRef> PopUps;

    /// Shows hint picture `i` (with its parent, PopUps[3], which OffItems hides) and the hint panel;
    /// pictures shown earlier stay visible.
    void ShowItem(int i);
    /// Hides every PopUps entry in order, then the twelve pictures.
    void OffItems();

protected:
    void onEnable() override;
};

}  // namespace gameplay
