/*
 * Makes an NV12 texture from a surface in steps that can each end it with null: the renderer must
 * list the format, the alpha scan must find no see-through pixel, then the pixels are converted
 * into a temporary buffer and uploaded. The buffer holds the brightness plane first and the paired
 * colour bytes right after it. The surface is only read and stays with the caller.
 */
#include "frontend/sdl/opaque_texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>

namespace frontend {

namespace {

bool drawsNv12(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // SDL converts formats a renderer does not list, keeping a full-size copy as well: no saving.
    const Uint32* begin = info.texture_formats;
    const Uint32* end = begin + info.num_texture_formats;
    return std::find(begin, end, Uint32{SDL_PIXELFORMAT_NV12}) != end;
}

// Two bytes for each 2 by 2 block, with odd sides rounded up: a 5 by 3 picture has 3 by 2 blocks
// and needs 12 bytes.
size_t chromaBytes(int w, int h) {
    return 2 * static_cast<size_t>((w + 1) / 2) * static_cast<size_t>((h + 1) / 2);
}

}  // namespace

bool fullyOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->palette || SDL_HasColorKey(s)) return false;
    if (f->Amask == 0) return true;
    // Alpha in other pixel sizes is not examined, so such a surface counts as maybe transparent.
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = 0;
            std::memcpy(&p, row + static_cast<size_t>(x) * 4, 4);
            if ((p & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

SDL_Texture* createOpaqueTexture(SDL_Renderer* renderer, SDL_Surface* s) {
    if (!drawsNv12(renderer) || !fullyOpaque(s)) return nullptr;
    const int w = s->w, h = s->h;
    const size_t luma = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<uint8_t> planes(luma + chromaBytes(w, h));
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return nullptr;
    const int converted =
        SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_NV12, planes.data(), w);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (converted != 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_NV12, SDL_TEXTUREACCESS_STATIC, w, h);
    // A colour row holds one byte pair a block, so its pitch is 6 for a width of 5, one more than
    // the brightness row.
    if (t && SDL_UpdateNVTexture(t, nullptr, planes.data(), w, planes.data() + luma, 2 * ((w + 1) / 2)) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

size_t texturePixelBytes(SDL_Texture* t) {
    Uint32 format = 0;
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, &format, nullptr, &w, &h) != 0) return 0;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (format == SDL_PIXELFORMAT_NV12) return pixels + chromaBytes(w, h);
    return pixels * SDL_BYTESPERPIXEL(format);
}

}  // namespace frontend
