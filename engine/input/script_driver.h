#pragma once
// Plays an input script into the world's input systems: each event is injected at the start of the
// first frame whose unscaled time (counted from play()) has reached it, before the input systems
// run, so it takes effect in that same frame. Clicks and drags then go on over later frames.
// Paths are resolved when their event runs; a path naming no active object is an error line naming
// the script line, and that event is skipped. Tests drive scenes through the same driver:
//   world.system<ScriptDriver>().play(parseInputScript(text, "test").script);

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/input/input_script.h"

namespace engine {

class GameObject;
class PointerInput;
class Keys;
class AppFocus;

class ScriptDriver : public WorldSystem {
public:
    /// First of all systems: what it injects is processed by the input systems of the same frame.
    static constexpr int kOrder = -1000;

    explicit ScriptDriver(World& world);
    int order() const override { return kOrder; }

    /// Starts playing `script` from its beginning; its times count from now. Replaces any script
    /// still playing (a click or drag under way is abandoned where it is).
    void play(InputScript script);
    /// True once every event was injected and no click or drag is under way.
    bool finished() const;

    /// The centre the driver aims at on `object`: the centre of its first enabled collider, else of
    /// its image, else its world position.
    static Vec2 centreOf(const GameObject& object);

    void beforeUpdate(World& world) override;

private:
    /// A click or drag that spans frames.
    struct Gesture {
        bool isDrag = false;
        double started = 0;
        double seconds = 0;
        std::vector<Vec2> points;  ///< pixels; [0] is where it pressed
        bool arrived = false;      ///< the last move went out; release next
        bool done = false;
    };

    void run(const ScriptEvent& e, double now);
    void advance(Gesture& g, double now);
    /// The pixel position of a path's centre now; nullopt (and an error line) when it names no
    /// active object.
    std::optional<Vec2> aimAt(const std::string& path, int line, const char* what);

    World& world_;
    PointerInput& pointer_;
    Keys& keys_;
    AppFocus& focus_;
    InputScript script_;
    size_t next_ = 0;
    double startTime_ = 0;
    std::vector<Gesture> gestures_;
};

/// Loads the script at `path` and starts playing it in `world`. Returns the one-line reason when
/// the file cannot be read or is malformed; nothing is played then.
std::optional<std::string> playInputScriptFile(World& world, const std::filesystem::path& path);

}  // namespace engine
