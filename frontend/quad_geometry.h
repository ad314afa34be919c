#pragma once
// The triangles that show one draw item's picture: its rectangle (any rotation and scale), cut by
// an image's fill amount and mirrored by a sprite's flips, with the texture coordinates of each
// corner, and kept to the part of the picture that has anything in it. Points come out in
// whatever space the corners were given in.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace frontend {

struct QuadVertex {
    engine::Vec2 position;
    /// Texture coordinates: (0, 0) is the picture's top left, (1, 1) its bottom right.
    engine::Vec2 uv;
};

struct QuadMesh {
    std::vector<QuadVertex> vertices;
    std::vector<int> indices;  ///< three per triangle
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

/// How the picture is cut and mirrored.
struct QuadCut {
    float fillAmount = 1.0f;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    engine::FillOrigin fillOrigin = engine::FillOrigin::Left;
    bool fillClockwise = true;
    bool flipX = false;
    bool flipY = false;
    /// The part of the picture to draw, in its texture coordinates; the picture is transparent
    /// outside it (an atlas keeps only this part).
    engine::Vec2 keepMin{0, 0};
    engine::Vec2 keepMax{1, 1};
};

/// Appends the triangles of the rectangle with corners bottom-left, bottom-right, top-right,
/// top-left (as a draw item lists them) to `mesh`, cut to the part kept. A fill of 0, or nothing
/// of the fill within the part kept, adds nothing.
void appendQuad(const std::array<engine::Vec2, 4>& corners, const QuadCut& cut, QuadMesh& mesh);

}  // namespace frontend
