#pragma once
// A picture with no transparent pixel (a screen's background) as a texture of full-resolution
// brightness and half-resolution colour (NV12), where the renderer draws that format itself: 1.5
// bytes a pixel instead of 4. Colour changes at an edge soften over a pixel or two; flat areas and
// gradients look the same. A texture whose pixels live in the process (a software GL driver) takes
// that much less of its memory.

#include <cstddef>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace frontend {

/// Whether every pixel of `s` is fully opaque (a palette or colour key counts as maybe not).
bool fullyOpaque(SDL_Surface* s);

/// `s` as an NV12 texture when it is fully opaque and the renderer draws NV12 natively; null
/// otherwise, or when making it fails, so the caller makes an RGBA one.
SDL_Texture* createOpaqueTexture(SDL_Renderer* renderer, SDL_Surface* s);

/// The bytes the pixels of `t` take in its format.
size_t texturePixelBytes(SDL_Texture* t);

}  // namespace frontend
