#pragma once
// The asset manifest (assets/manifest.json) lists every sprite and clip by name:
//   {"sprites": {"face_smile": {"file": "sprites/face_smile.png", "size": [256, 256], "pixelsPerUnit": 100}},
//    "clips":   {"snip": {"file": "audio/snip.wav", "seconds": 0.4}}}
// Sprites: "size" (pixels, both > 0) is required; "file" is optional; "pixelsPerUnit" defaults
// to 100. Clips: "seconds" (>= 0) is required; "file" is optional. Unknown keys are errors, so a
// misspelt field is not silently ignored.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"

namespace engine {

struct Manifest {
    std::vector<Sprite> sprites;
    std::vector<AudioClip> clips;
    /// Set when the whole file is unusable (unreadable JSON, not an object); nothing was read.
    std::string fatal;
    /// One line per skipped entry or section, naming the file, the entry and the field.
    std::vector<std::string> errors;
};

/// Parses manifest text; `fileName` names it in messages.
Manifest parseManifest(std::string_view text, const std::string& fileName);

}  // namespace engine
