#pragma once
// The steps the shave tips share: touching a hair or patch through its picture, and retiring the
// tip's tool once its count is used up. A tip sits on a child of its tool; the tool is its parent.

#include <string>

namespace engine {
class Component;
class GameObject;
class Image;
}  // namespace engine

namespace gameplay {

/// The picture of an object the tip touched; null, with an error line naming the tip and the
/// object, when it has none (the touch still counts, so a broken hair cannot block the level).
engine::Image* touchedImage(const engine::Component& tip, const engine::GameObject& touched);

/// Retires the tip's tool: destroys the UIDragObject on the tip's parent (the tool stops
/// following the pointer), disables the tip's own box collider (it stops touching), then sends
/// `message` upwards from the tip's object to the activity controller.
void retireTool(engine::Component& tip, const std::string& message);

}  // namespace gameplay
