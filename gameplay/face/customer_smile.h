#pragma once
// The customer's smile after a finished tool: the lips show the smiling picture, their own
// animation held at its beginning, until the owner's "BackPlay" gives the animation back three
// seconds later; a new smile restarts the three seconds.

namespace engine {
class Image;
class SpriteRef;
}  // namespace engine

namespace gameplay {

inline constexpr float kSmileSeconds = 3.0f;

/// Shows the smiling picture on `lips`, their animation held at its beginning; false when `lips`
/// is null.
bool showSmile(engine::Image* lips, const engine::SpriteRef& smileSprite);

/// Smiles on `lips` for `owner`, whose BackPlay calls smileBack. A pending BackPlay is cancelled
/// first; false, and no smile, when `lips` is null.
template <class Owner>
bool smile(Owner& owner, engine::Image* lips, const engine::SpriteRef& smileSprite) {
    owner.cancelInvoke(&Owner::BackPlay);
    if (!showSmile(lips, smileSprite)) return false;
    owner.invoke(&Owner::BackPlay, kSmileSeconds);
    return true;
}

/// Plays the lips' own animation again from its beginning; false when `lips` is null.
bool smileBack(engine::Image* lips);

}  // namespace gameplay
