/*
 * Starts video, fonts, images and sound in turn, and the destructor of the one owning object
 * closes them again. A failure of video or fonts ends the start with a reason; a failure of sound
 * is only noted in the session.
 */
#include "frontend/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "frontend/display.h"
#include "frontend/sdl/mix_format.h"

namespace frontend {

std::optional<SdlSession> SdlSession::open(std::string& reason) {
    if (auto missing = missingDisplay()) {
        reason = *missing;
        return std::nullopt;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("SDL cannot open the display: ") + SDL_GetError();
        return std::nullopt;
    }
    if (TTF_Init() != 0) {
        reason = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        SDL_Quit();
        return std::nullopt;
    }
    IMG_Init(IMG_INIT_PNG);
    SdlSession s;
    // From here the destructor does the shutting down; the earlier returns had to undo their own
    // steps.
    s.owns_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s.audioProblem_ = std::string("no audio device: ") + SDL_GetError();
    } else if (!openMixer()) {
        s.audioProblem_ = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        s.audio_ = true;
    }
    return s;
}

SdlSession::SdlSession(SdlSession&& other) noexcept
    : owns_(other.owns_), audio_(other.audio_), audioProblem_(std::move(other.audioProblem_)) {
    // Returning the session moves it into the optional, and the emptied one must not shut the
    // libraries down.
    other.owns_ = false;
}

SdlSession::~SdlSession() {
    if (!owns_) return;
    if (audio_) Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace frontend
