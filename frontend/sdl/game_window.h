#pragma once
// The game's window: resizable, its renderer synchronised to the display's refresh (vsync), and
// the picture read back for screenshots. Needs an open SdlSession.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace frontend {

struct WindowSettings {
    std::string title = "Snipwell";
    /// Client area in pixels; shrunk (keeping the aspect ratio) to fit a smaller desktop.
    int width = 1280;
    int height = 720;
    bool vsync = true;
    /// SDL's software renderer instead of the first accelerated one.
    bool software = false;
};

class GameWindow {
public:
    /// Nothing, and `error` set, when the window or its renderer cannot be made.
    static std::unique_ptr<GameWindow> open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The renderer's output size in pixels.
    void outputSize(int& width, int& height) const;
    /// The name of the SDL render driver in use ("opengl", "software", ...).
    std::string driverName() const;
    bool vsync() const { return vsync_; }

    /// Writes what has been drawn since the last present as a PNG; the one-line reason on failure.
    std::optional<std::string> saveScreenshot(const std::filesystem::path& file) const;
    void present();

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace frontend
