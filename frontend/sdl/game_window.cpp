/*
 * Creates the SDL window with its renderer, and reads the drawn picture back for screenshots.
 * open() sizes the window to the desktop, makes the window first and the renderer on it second,
 * and returns the object only when both exist. A frame is drawn through renderer() and then shown
 * by present(); a screenshot of it has to be taken between the two, since the back buffer's
 * contents cannot be relied on after presenting.
 */
#include "frontend/sdl/game_window.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

namespace frontend {

std::unique_ptr<GameWindow> GameWindow::open(const WindowSettings& settings, std::string& error) {
    int w = std::max(settings.width, 16), h = std::max(settings.height, 9);
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        // One factor for both sides keeps the aspect ratio, and the 1.0 prevents enlarging. A
        // 1280x720 request on a 1024x768 desktop gives min(1, 0.76, 0.96) = 0.76, so 972x547. The
        // margins leave room for the window's frame and desktop bars.
        const double fit = std::min({1.0, 0.95 * desktop.w / w, 0.9 * desktop.h / h});
        w = static_cast<int>(w * fit);
        h = static_cast<int>(h * fit);
    }
    // SDL reads this hint when a texture is created, so it has to be set before any texture is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Owned from the start, so the early returns below destroy whatever was already made. The
    // constructor is private, which rules out std::make_unique.
    std::unique_ptr<GameWindow> gw(new GameWindow());
    gw->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE);
    if (!gw->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(gw->window_, 320, 180);
    const Uint32 vsync = settings.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u;
    Uint32 flags = (settings.software ? Uint32{SDL_RENDERER_SOFTWARE} : Uint32{SDL_RENDERER_ACCELERATED}) | vsync;
    gw->renderer_ = SDL_CreateRenderer(gw->window_, -1, flags);
    if (!gw->renderer_ && !settings.software) {
        // No accelerated driver (a bare X server): the software one still draws everything.
        flags = Uint32{SDL_RENDERER_SOFTWARE} | vsync;
        gw->renderer_ = SDL_CreateRenderer(gw->window_, -1, flags);
    }
    if (!gw->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    // Records whether the renderer really has vsync, which can differ from what was asked; if the
    // query fails, it stays false.
    if (SDL_GetRendererInfo(gw->renderer_, &info) == 0) gw->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Lets filled shapes and lines mix with what is below them by their alpha; SDL's default for
    // these is to overwrite.
    SDL_SetRenderDrawBlendMode(gw->renderer_, SDL_BLENDMODE_BLEND);
    return gw;
}

GameWindow::~GameWindow() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::outputSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

std::string GameWindow::driverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

std::optional<std::string> GameWindow::saveScreenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    outputSize(w, h);
    // The surface has the same 24-bit format that the pixels are read in, and its own pitch is
    // passed along because rows may be padded.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s)
        return std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
               " picture: " + SDL_GetError();
    std::optional<std::string> error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0)
        error = std::string("cannot read the window's picture: ") + SDL_GetError();
    else if (IMG_SavePNG(s, file.c_str()) != 0)
        error = "cannot write the screenshot '" + file.string() + "': " + IMG_GetError();
    // Reached after success and failure alike, so the surface is freed on both paths; an empty
    // result means the file was written.
    SDL_FreeSurface(s);
    return error;
}

void GameWindow::present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace frontend
