#include "frontend/display.h"

#include <cstdlib>

namespace frontend {

std::optional<std::string> missingDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
    // SDL's own drivers without a display (offscreen, dummy) are chosen on purpose, e.g. by tests.
    if (set("SDL_VIDEODRIVER")) return std::nullopt;
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace frontend
