#pragma once
// Keeps the audio sources of its object in step with the sound setting each time the object is
// shown: muted while "Sound" is off, audible while it is on. For sources that appear after the
// sound controller's passes ran (a panel's music, a cue shown later), which those passes leave
// alone.

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class FollowSoundSetting : public engine::Component {
public:
    /// No scene fields.
    static void bind(engine::TypeBuilder<FollowSoundSetting>& t);

protected:
    void onEnable() override;
};

}  // namespace snipwell
