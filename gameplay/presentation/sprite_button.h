#pragma once
// Press feedback for a sprite or a UI image: a colour (and optionally a sprite) while pressed,
// another colour on release, and a bound event on click. It works on the SpriteRenderer of its
// object if there is one, else on its Image (both found on the first frame); an object with neither
// is a scene fault and the button then does nothing but raise onClick.

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/bound_event.h"
#include "gameplay/presentation/renderer_mode.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace gameplay {

class SpriteButton : public engine::Component {
public:
    /// Scene fields: onPress, onRelease, SpriteHovers, onPressSprite, onClick, _spriteRenderer,
    /// _image, _normalSprite, _mode. Method by name: TestClick.
    static void bind(engine::TypeBuilder<SpriteButton>& t);

    /// Colour while pressed and after release.
    engine::Color onPress;
    engine::Color onRelease;
    /// Also show onPressSprite while pressed.
    bool SpriteHovers = false;
    engine::SpriteRef onPressSprite;
    engine::BoundEvent onClick;
    /// Found on the first frame.
    engine::ComponentRef<engine::SpriteRenderer> _spriteRenderer;
    engine::ComponentRef<engine::Image> _image;
    /// The sprite shown when not pressed, taken on the first frame.
    engine::SpriteRef _normalSprite;
    RendererMode _mode = RendererMode::SpriteRenderer;

    /// Logs "<object name> is Showing Click Debug", for binding to onClick while testing a scene.
    void TestClick();

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void onPointerClick(const engine::PointerEvent& e) override;

protected:
    void start() override;

private:
    void show(const engine::Color& color, const engine::SpriteRef* sprite);
};

}  // namespace gameplay
