#pragma once
// The whole game played by the built-in player (--autoplay --until game-complete): from wherever
// the run starts it finds its way through the menus to level 1, plays it, and goes on to levels
// 2 to 5 in order, one summary line per level won; the run ends once the last level is won.

#include <memory>

namespace engine {
class Application;
}

namespace snipwell {

class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Sets the menu player off towards level 1.
    void start(engine::Application& app);
    /// Called after every frame; true once every level is won.
    bool afterFrame(engine::Application& app);
    bool complete() const;
    /// The level the run is heading for.
    int goal() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace snipwell
