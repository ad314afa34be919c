#pragma once
// A bit of cut hair: from each activation it falls as a free body under the world's gravity
// (times gravityScale) would, and `seconds` later it hides its object again, so that a pool can
// show it anew on the next cut. It moves its transform itself; no physics body is involved.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class CutHairFall : public engine::Component {
public:
    /// Scene fields: gravityScale, seconds.
    static void bind(engine::TypeBuilder<CutHairFall>& t);

    /// Multiplies the world's gravity; 0 floats, negative rises.
    float gravityScale = 1.0f;
    /// Game seconds from activation until the bit hides.
    float seconds = 0.5f;

    /// Whether the bit is hidden, its fall done, and free to be shown again.
    bool done() const;

protected:
    void onEnable() override;
    void update() override;

private:
    void place();

    engine::Vec2 position_;  // world, kept apart from the transform so that no rounding builds up
    float z_ = 0.0f;
    engine::Vec2 velocity_;
    // The parent's world matrix and its inverse, redone only when the parent moves.
    engine::Affine parentWorld_;
    engine::Affine parentInverse_;
    engine::Vec2 gravity_;
    double hideAt_ = 0.0;
    uint64_t shownFrame_ = 0;
};

}  // namespace gameplay
