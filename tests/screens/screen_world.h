#pragma once
// The project's menu scenes in a test world: a LevelScreenWorld (game types, manifest, build order,
// ByteBrew stand-in, recording ad seam) that loads any scene.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/headless_app.h"
#include "engine/input/keys.h"
#include "screens/level_screen_world.h"

namespace screen_test {

class ScreenWorld : public level_screen_test::LevelScreenWorld {
public:
    /// Stores `prefs`, loads `scene` and runs its first frame.
    void open(const std::string& scene, std::initializer_list<std::pair<const char*, int>> prefs = {}) {
        for (const auto& [key, value] : prefs) w.prefs->setInt(key, value);
        const auto error = w.world->scenes().loadNow(scene);
        ASSERT_FALSE(error.has_value()) << *error;
        w.frames(1);
    }
    void backKey() {
        w.world->system<engine::Keys>().injectKey(engine::Key::Back);
        w.frames(1);
    }
    /// Runs frames until the active scene changes or `seconds` pass; returns the scene then.
    std::string sceneAfter(double seconds) {
        w.runFor(seconds);
        return scene();
    }
    const std::vector<std::string>& opened() const { return w.app->openedUrls(); }
    /// The ByteBrew custom events sent so far, as "name key=value".
    std::vector<std::string> customEvents() const {
        std::vector<std::string> out;
        for (const auto& c : byteBrew->sentEvents())
            if (c.event == "NewCustomEvent") {
                std::string line = c.parameters.count("eventName") ? c.parameters.at("eventName") : "?";
                for (const auto& [k, v] : c.subParameters) line += " " + k + "=" + v;
                out.push_back(line);
            }
        return out;
    }
};

}  // namespace screen_test
