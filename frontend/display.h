#pragma once
// Whether a window can be had at all, from the environment alone: asked before SDL is loaded.

#include <optional>
#include <string>

namespace frontend {

/// Whether the environment names a display (X11 or Wayland); when not, the one-line reason.
std::optional<std::string> missingDisplay();

}  // namespace frontend
