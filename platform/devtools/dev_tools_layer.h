#pragma once
// What the developer tools drawn over the game (the event pane, the sandbox panel) share: one kept
// root, tagged kTag, that stays after every other root while a tool shows, so the tools are drawn
// over the game and the test ads alike; the screen's rectangle in world units; and the boxes and
// texts they are made of.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace snipwell::devtools {

inline constexpr const char* kTag = "DevTools";

/// The tools' root, made (and kept across loads) on first use.
engine::GameObject& root(engine::World& world);
/// Moves the tools' root after the other roots, if it is not there already.
void keepOnTop(engine::World& world);

struct ScreenRect {
    engine::Vec2 min;  ///< bottom left, world units
    engine::Vec2 max;
    /// World units per pixel of the 1080 pixel high reference screen.
    float unit = 0.01f;
    engine::Vec2 size() const { return max - min; }
    bool operator==(const ScreenRect&) const = default;
};
ScreenRect screenRect(engine::World& world);

engine::GameObject& child(engine::GameObject& parent, const std::string& name, engine::Vec2 at);
/// A plain box; `catches`: it takes the pointer, so what lies under it gets none.
engine::Image& box(engine::GameObject& o, engine::Vec2 size, engine::Color color, bool catches);
/// A left-aligned line of text in a box of `size` centred at `at`.
engine::Text& label(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& value, float fontPixels, engine::Color color);
/// `text` cut with "..." to about what fits `pixels` wide at `fontPixels`.
std::string fitted(const std::string& text, float pixels, float fontPixels);

}  // namespace snipwell::devtools
