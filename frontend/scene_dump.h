#pragma once
// A snapshot of the scene objects as the screen shows them, one JSON object per line, for tests
// and tools that need to know where things are (the --objects option):
//   {"path": "Canvas/Face", "tag": "Untagged", "active": true, "screen": [960, 540],
//    "components": [{"type": "Image", "enabled": true, "sprite": "face_boy",
//                    "rect": [x0, y0, x1, y1]}, {"type": "BoxCollider2D", "enabled": true, "rect": [...]}]}
// "screen" is the object's position in screen pixels (origin bottom left) through the main
// camera; "rect" is the screen-pixel box around an Image, SpriteRenderer, Text or collider.
// Objects come in hierarchy order, inactive ones included ("active" is activeInHierarchy).

#include <string>

namespace engine {
class World;
}

namespace frontend {

std::string dumpObjects(engine::World& world);

}  // namespace frontend
