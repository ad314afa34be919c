#pragma once
// Which scene object a pointer lands on: the topmost one that catches it, which hides everything
// below. "Topmost" follows the drawing order of draw_list.h, tried from the last drawn back:
//   1. the UI, over the world: objects with an Image or a LinkText, in hierarchy order, depth-first
//      over the roots, a parent before its children and earlier siblings before later ones, so
//      later siblings, their subtrees and later roots are on top. Depth (z) plays no part;
//   2. the world: objects with a SpriteRenderer, by sortingOrder (highest on top), equal orders in
//      hierarchy order.
// Catching, for an active object at a world point:
//   - a UI object catches when it shows a picture that takes the pointer (an enabled Image whose
//     raycastTarget, the touch-target flag, is on, or an enabled LinkText, whose links need clicks)
//     and: if the object has any Collider2D, one of its enabled colliders contains the point (the
//     collider is the grab shape; with its colliders disabled the object lets the pointer through);
//     otherwise that picture's rectangle contains the point (buttons, panels, icons, link texts);
//   - a world object catches when one of its enabled colliders contains the point; a sprite without
//     a collider is scenery;
//   - nothing else catches: plain texts (a button's label), objects with colliders but no picture (a
//     tool's tip with its trigger does not steal presses from the tool), empty parents.
// A Button is hit through its image like any other; a non-interactable one still blocks.

#include "engine/core/math.h"

namespace engine {

class GameObject;
class World;

/// The object that catches the pointer at `worldPoint`, or null.
GameObject* pointerTargetAt(const World& world, Vec2 worldPoint);

/// Whether `object` catches the pointer at `worldPoint`, ignoring what lies on top of it.
bool catchesPointer(const GameObject& object, Vec2 worldPoint);

}  // namespace engine
