#pragma once
// A recorded or hand-written sequence of input events, replayed at fixed times. One JSON object per
// line; times are unscaled seconds from the moment the script starts playing (for --script, the
// start of the run); positions are screen pixels, origin at the bottom left:
//   {"at": 1.5, "press": [x, y]}      {"at": 1.6, "move": [x, y]}      {"at": 2.0, "release": true}
//   {"at": 3.0, "click": "Canvas/Pause/Resume"}    press on the object's centre, release a frame later
//   {"at": 4.0, "drag": "Tools/Razor", "through": ["Face/Beard/Hair_12", [x, y]], "seconds": 1.0}
//        press on the object's centre, then one move per frame along the listed centres and points,
//        at an even speed, arriving after `seconds`; release the frame after arriving
//   {"at": 5.0, "key": "back"}        {"at": 6.0, "focus": false}   (false: the app goes to the background)
// Blank lines and lines starting with # are ignored. Events at the same time keep their file order.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace engine {

/// A point of a drag: an object's centre (by path) or a pixel position.
struct ScriptPoint {
    std::string path;  ///< empty: use `pixels`
    Vec2 pixels;
};

struct ScriptEvent {
    enum class Kind { Press, Move, Release, Click, Drag, Key, Focus };
    Kind kind = Kind::Press;
    double at = 0.0;
    int line = 0;                      ///< 1-based line in the source, for messages
    Vec2 pixels;                       ///< press, move
    std::string path;                  ///< click, drag
    std::vector<ScriptPoint> through;  ///< drag
    double seconds = 0;                ///< drag
    Key key = Key::Back;
    bool focused = true;
};

struct InputScript {
    std::string source;               ///< file name (or a label) used in messages
    std::vector<ScriptEvent> events;  ///< sorted by time, file order kept among equal times
    /// "input script 'FILE' line N: " for messages about one event.
    std::string where(int line) const;
};

struct InputScriptParse {
    InputScript script;
    std::string error;  ///< one line naming the source and line; empty on success
    bool ok() const { return error.empty(); }
};

/// Parses the text of a script; `source` names it in messages.
InputScriptParse parseInputScript(std::string_view text, std::string source);
/// Reads and parses the file at `path`.
InputScriptParse loadInputScript(const std::filesystem::path& path);

}  // namespace engine
