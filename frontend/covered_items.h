#pragma once
// Items hidden under a cover: a plain opaque image that fills the whole picture (a full-screen
// ad's backdrop) hides everything drawn before it, so the frame need not draw that.

#include <cstddef>
#include <vector>

#include "engine/render/draw_item.h"
#include "frontend/view_mapping.h"

namespace frontend {

/// The index of the first item the picture shows: 0, or that of the last item that is an
/// untextured, fully opaque, wholly filled image whose upright quad covers the picture.
size_t firstUncoveredItem(const std::vector<engine::DrawItem>& items, const ViewMapping& mapping);

}  // namespace frontend
