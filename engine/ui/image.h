#pragma once
// A UI picture: a sprite tinted by a colour, optionally cut by a fill amount (progress bars,
// strands of hair), and the rectangle that pointer input hits.

#include <array>
#include <string_view>
#include <utility>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/enum_traits.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Which way the visible part grows as the fill amount rises from 0 to 1.
enum class FillMethod {
    Horizontal,  ///< a strip from the fill origin (Left or Right)
    Vertical,    ///< a strip from the fill origin (Bottom or Top)
    Radial360,   ///< a pie wedge sweeping from the fill origin edge, about the centre
};

/// Where the fill starts. Horizontal uses Left/Right, Vertical Bottom/Top, radial any of the four.
enum class FillOrigin { Left, Right, Bottom, Top };

template <>
struct EnumTraits<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> values[] = {{"Horizontal", FillMethod::Horizontal},
                                                                         {"Vertical", FillMethod::Vertical},
                                                                         {"Radial360", FillMethod::Radial360}};
};

template <>
struct EnumTraits<FillOrigin> {
    static constexpr std::pair<std::string_view, FillOrigin> values[] = {{"Left", FillOrigin::Left},
                                                                         {"Right", FillOrigin::Right},
                                                                         {"Bottom", FillOrigin::Bottom},
                                                                         {"Top", FillOrigin::Top}};
};

class Image : public Component {
public:
    /// Scene fields: sprite (name or null), color, fillAmount (clamped), fillMethod, fillOrigin,
    /// fillClockwise, raycastTarget, size ([w, h] world units; omitted: the sprite's native size).
    static void bind(TypeBuilder<Image>& t);

    SpriteRef sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  ///< radial fills only
    /// Whether pointer input can land on this image.
    bool raycastTarget = true;

    /// Visible fraction in [0, 1]; 1 shows the whole picture.
    float fillAmount() const { return fillAmount_; }
    /// Clamps to [0, 1]; NaN reads as 0.
    void setFillAmount(float amount);

    /// Size in world units before the object's scale: the explicit size if one was set, else the
    /// sprite's native size, else 1 x 1.
    Vec2 size() const;
    /// Negative extents read as 0.
    void setSize(Vec2 size);
    /// Forgets an explicit size, so the sprite's native size applies again.
    void clearSize() { hasSize_ = false; }

    /// World positions of the rectangle's corners, centred on the object: bottom-left,
    /// bottom-right, top-right, top-left (before any fill cut).
    std::array<Vec2, 4> worldCorners() const;
    /// Whether `world` lies inside the rectangle, rotated and scaled with the object.
    bool containsWorldPoint(Vec2 world) const;

private:
    float fillAmount_ = 1.0f;
    Vec2 size_{1, 1};
    bool hasSize_ = false;
};

}  // namespace engine
