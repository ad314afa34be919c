/*
 * Advances a frame index against a clock and copies the chosen sprite to a renderer or image.
 * update() waits until the clock passes `mUpdate`, moves the index one step and calls drawFrame(),
 * which sets the next deadline. Play() and ResetToBeginning() draw through the same path, so they
 * restart the wait too. The component's enabled flag is the only playing state.
 */
#include "gameplay/animation/sprite_animation.h"

#include <cmath>

#include "engine/assets/asset_codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace gameplay {

void SpriteAnimation::bind(engine::TypeBuilder<SpriteAnimation>& t) {
    t.field("framerate", &SpriteAnimation::framerate);
    t.property("framesPerSecond", &SpriteAnimation::setFramesPerSecond);
    t.field("ignoreTimeScale", &SpriteAnimation::ignoreTimeScale);
    t.field("loop", &SpriteAnimation::loop);
    t.field("frames", &SpriteAnimation::frames);
    t.field("mSpriteTarget", &SpriteAnimation::mSpriteTarget);
    t.field("mImageTarget", &SpriteAnimation::mImageTarget);
    t.field("mIndex", &SpriteAnimation::mIndex);
    t.field("mUpdate", &SpriteAnimation::mUpdate);
    t.method("Play", &SpriteAnimation::Play);
    t.method("Pause", &SpriteAnimation::Pause);
    t.method("ResetToBeginning", &SpriteAnimation::ResetToBeginning);
}

double SpriteAnimation::clock() const {
    const engine::Time& time = world().time();
    return ignoreTimeScale ? time.unscaledTime : time.time;
}

void SpriteAnimation::start() {
    Play();
}

void SpriteAnimation::Play() {
    if (frames.empty()) return;
    // With 8 frames playing forwards, a stop at index 7 makes `next` 8 and restarts at 0, while a
    // pause at index 3 resumes there.
    if (!enabled() && !loop) {
        const int next = framerate > 0 ? mIndex + 1 : mIndex - 1;
        if (next < 0 || next >= frameCount()) mIndex = firstIndex();
    }
    // Enabled before drawing, because drawFrame() disables the component again when it finds no
    // target.
    setEnabled(true);
    drawFrame();
}

void SpriteAnimation::Pause() {
    setEnabled(false);
}

void SpriteAnimation::ResetToBeginning() {
    if (frames.empty()) {
        mIndex = 0;
        return;
    }
    mIndex = firstIndex();
    drawFrame();
}

void SpriteAnimation::update() {
    if (frames.empty()) {
        setEnabled(false);
        return;
    }
    if (framerate == 0) return;
    const double now = clock();
    // At most one step is taken per update and lost time is not caught up: at 20 frames per
    // second, a 0.5 s stall moves one frame, not ten.
    if (static_cast<double>(mUpdate) >= now) return;
    mUpdate = static_cast<float>(now);
    mIndex += framerate > 0 ? 1 : -1;
    const int n = frameCount();
    if (loop) {
        // The remainder of a negative number is negative in C++, hence the added `n`: with 4
        // frames, -1 becomes 3 and 4 becomes 0.
        mIndex = ((mIndex % n) + n) % n;
    } else if (mIndex < 0 || mIndex >= n) {
        // The index stays one past the end and nothing is drawn, so the last frame remains visible
        // and Play() later restarts.
        setEnabled(false);
        return;
    }
    drawFrame();
}

void SpriteAnimation::drawFrame() {
    if (!mSpriteTarget && !mImageTarget) {
        mSpriteTarget = getComponent<engine::SpriteRenderer>();
        if (!mSpriteTarget) mImageTarget = getComponent<engine::Image>();
        if (!mSpriteTarget && !mImageTarget) {
            setEnabled(false);
            return;
        }
    }
    // At 20 or -20 frames per second the next step is due 0.05 s from now; a rate of 0 is skipped
    // to avoid dividing by zero.
    if (framerate != 0) mUpdate = static_cast<float>(clock() + std::abs(1.0 / framerate));
    // An index set out of range (by a scene, or left past the end) draws nothing until it steps back in.
    if (mIndex < 0 || mIndex >= frameCount()) return;
    const engine::SpriteRef& sprite = frames[static_cast<size_t>(mIndex)];
    // When both targets are set, both receive the sprite.
    if (engine::SpriteRenderer* renderer = mSpriteTarget.get()) renderer->sprite = sprite;
    if (engine::Image* image = mImageTarget.get()) image->sprite = sprite;
}

}  // namespace gameplay
