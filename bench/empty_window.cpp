// An empty window as the game opens one (its size, renderer and presenting, for two seconds), and
// nothing else: what the memory the game adds to a window is measured against (goals_bench).
// With --textured each frame also draws a one-pixel texture: the driver's textured path (shaders
// compiled, and the like), which any window showing a picture pays, apart from what it shows.

#include <cstring>

#include <SDL.h>

int main(int argc, char** argv) {
    const bool textured = argc > 1 && std::strcmp(argv[1], "--textured") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("Snipwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_Texture* pixel = nullptr;
    if (textured) {
        pixel = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 white = 0xffffffff;
        if (!pixel || SDL_UpdateTexture(pixel, nullptr, &white, 4) != 0) return 1;
    }
    const SDL_Vertex triangle[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                    {{64, 0}, {255, 255, 255, 255}, {1, 0}},
                                    {{0, 64}, {255, 255, 255, 255}, {0, 1}}};
    const Uint64 end = SDL_GetTicks64() + 2000;
    while (SDL_GetTicks64() < end) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        SDL_RenderClear(renderer);
        if (pixel) SDL_RenderGeometry(renderer, pixel, triangle, 3, nullptr, 0);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    if (pixel) SDL_DestroyTexture(pixel);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
