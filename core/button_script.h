#pragma once
// The click sound of every button in every screen. Each scene with buttons holds one; `instance`
// is the one started last, and the screens click through it. Silent while "Sound" is 1 (off).

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_singleton.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

namespace snipwell {

class ButtonScript : public engine::Component {
public:
    /// Scene fields: clip. Methods by name: Click.
    static void bind(engine::TypeBuilder<ButtonScript>& t);

    /// The click sound.
    engine::ClipRef clip;
    /// The audio source on this script's own object, looked up on the first frame.
    engine::ComponentRef<engine::AudioSource> audio;
    /// The script started last; empty once its scene is gone.
    static inline engine::SceneSingleton<ButtonScript> instance;

    /// Plays `clip` once on `audio` if "Sound" is 0 (on); otherwise nothing.
    void Click();

    /// A screen's button click: `instance`'s Click, or an error line when no script has started.
    static void clickSound(engine::World& world);

protected:
    void start() override;
};

}  // namespace snipwell
