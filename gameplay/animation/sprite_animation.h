#pragma once
// A frame animation: steps through `frames` at `framerate` frames per second (negative plays
// backwards, 0 holds the frame) on the SpriteRenderer of its object, or failing that its Image. It
// plays exactly while enabled: it starts playing on its first frame, Pause() disables it, and
// without `loop` it disables itself when it steps past either end. On real time by default, so it
// keeps animating while the game is paused at time scale 0.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace gameplay {

class SpriteAnimation : public engine::Component {
public:
    /// Scene fields: framerate, framesPerSecond (the same value), ignoreTimeScale, loop, frames,
    /// mSpriteTarget, mImageTarget, mIndex, mUpdate. Methods by name: Play, Pause, ResetToBeginning.
    static void bind(engine::TypeBuilder<SpriteAnimation>& t);

    /// Frames per second; negative plays backwards; 0 stops advancing.
    int framerate = 20;
    /// Step on unscaled (real) time rather than game time.
    bool ignoreTimeScale = true;
    /// Wrap around at the ends instead of stopping.
    bool loop = true;
    std::vector<engine::SpriteRef> frames;
    /// Drawing targets; found on the object at the first draw when neither is set.
    engine::ComponentRef<engine::SpriteRenderer> mSpriteTarget;
    engine::ComponentRef<engine::Image> mImageTarget;
    /// The current frame.
    int mIndex = 0;
    /// Clock time (seconds) after which the next step is due.
    float mUpdate = 0.0f;

    bool isPlaying() const { return enabled(); }
    int framesPerSecond() const { return framerate; }
    void setFramesPerSecond(int fps) { framerate = fps; }

    /// Enables the animation and draws the current frame. A stopped one-shot animation (no loop)
    /// whose next step would leave the frames restarts from its first frame in its direction.
    void Play();
    /// Disables the animation; the current frame stays on screen.
    void Pause();
    /// Back to the first frame in the playing direction (the last one when playing backwards) and
    /// draws it; playing or not is unchanged.
    void ResetToBeginning();

protected:
    void start() override;
    void update() override;

private:
    int frameCount() const { return static_cast<int>(frames.size()); }
    int firstIndex() const { return framerate < 0 ? frameCount() - 1 : 0; }
    double clock() const;
    void drawFrame();
};

}  // namespace gameplay
