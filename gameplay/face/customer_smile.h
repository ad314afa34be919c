#pragma once
// The customer's smile after a finished tool: the lips show the smiling picture, their own
// animation held at its beginning, until the owner's "BackPlay" gives the animation back three
// seconds later; a new smile restarts the three seconds.

namespace engine {
class Component;
class Image;
class SpriteRef;
}  // namespace engine

namespace gameplay {

inline constexpr float kSmileSeconds = 3.0f;

/// Smiles on `lips` for `owner`, whose registered parameterless "BackPlay" calls smileBack. A
/// pending "BackPlay" is cancelled first; false, and no smile, when `lips` is null.
bool smile(engine::Component& owner, engine::Image* lips, const engine::SpriteRef& smileSprite);

/// Plays the lips' own animation again from its beginning; false when `lips` is null.
bool smileBack(engine::Image* lips);

}  // namespace gameplay
