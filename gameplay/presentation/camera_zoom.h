#pragma once
// Pans and zooms the camera it sits on between its initial view and a zoomed-in view
// (toPosition, value), over 1.25 seconds of game time per move (progress grows by 0.8 per
// second). It arrives when the camera's x and y match the goal; arriving back at the initial view
// removes the component, so a scene adds it zooming in (doZoomIn set) and ZoomOut ends it. The
// camera always stands at z = -10.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Camera;
}  // namespace engine

namespace gameplay {

class CameraZoom : public engine::Component {
public:
    /// Scene fields: toPosition, value, initialPos, initialvalue, doZoomIn, t, pos_t, cache_camera,
    /// init_ortho, lastPosition. Methods by name: ZoomIn, ZoomOut.
    static void bind(engine::TypeBuilder<CameraZoom>& b);

    /// The camera's z while this component moves it.
    static constexpr float kCameraZ = -10.0f;
    /// Progress per second of game time.
    static constexpr float kSpeed = 0.04f * 20.0f;

    /// The zoomed-in view: camera position and orthographic size.
    engine::Vec3 toPosition;
    float value = 0.0f;
    /// The view when the component started.
    engine::Vec3 initialPos;
    float initialvalue = 0.0f;
    /// Heading for the zoomed-in view (else for the initial one).
    bool doZoomIn = false;
    /// Progress of the size and of the position in the current move, used clamped to [0, 1].
    float t = 0.0f;
    float pos_t = 0.0f;
    engine::ComponentRef<engine::Camera> cache_camera;
    /// Size and position at the start of the current move.
    float init_ortho = 0.0f;
    engine::Vec3 lastPosition;

    /// Heads for the zoomed-in view; the size move starts over.
    void ZoomIn();
    /// Heads back for the initial view; the size move starts over.
    void ZoomOut();

protected:
    void start() override;
    void update() override;
};

}  // namespace gameplay
