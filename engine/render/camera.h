#pragma once
// An orthographic 2D camera. It looks down +z from its object's position: the screen centre shows
// the camera's x and y, and the view is 2 * orthographicSize world units high and as wide as the
// screen's aspect ratio makes it. Rotation and scale of the camera object are not used.
//
// Screen pixels have their origin at the bottom left. Points turned from the screen into the world
// lie on the z = 0 plane, where the scenes are laid out; only x and y carry information.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class TypeBuilder;
class World;

/// The projection of one camera onto one screen, as plain numbers.
struct OrthographicView {
    Vec2 center;                    ///< world x, y at the screen centre
    float orthographicSize = 5.4f;  ///< half the view height in world units
    Vec2 screenPixels{1920, 1080};

    /// World units per pixel.
    float unitsPerPixel() const;
    /// A pixel position to the world point under it, on the z = 0 plane.
    Vec3 screenToWorld(Vec2 pixels) const;
    /// A world point to its pixel position; z does not matter to an orthographic view.
    Vec2 worldToScreen(Vec3 world) const;
};

class Camera : public Component {
public:
    /// Scene fields: orthographicSize, backgroundColor.
    static void bind(TypeBuilder<Camera>& t);

    static constexpr float kDefaultOrthographicSize = 5.4f;
    /// Half the view height in world units; a value that is not positive is reported when the camera
    /// wakes and replaced by the default.
    float orthographicSize = kDefaultOrthographicSize;
    /// What the screen shows where nothing is drawn.
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera at all (in the order they were enabled, which for a loaded scene is hierarchy
    /// order), else null. Cheap: the enabled cameras are kept in a list.
    static Camera* main(World& world);
    /// The main camera's view of the world's screen; without a camera, the view of a default camera
    /// at the origin, so pointer input still maps to the reference layout.
    static OrthographicView mainView(World& world);

    /// This camera's view of the world's screen.
    OrthographicView view() const;
    Vec3 screenToWorld(Vec2 pixels) const { return view().screenToWorld(pixels); }
    Vec2 worldToScreen(Vec3 world) const { return view().worldToScreen(world); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
