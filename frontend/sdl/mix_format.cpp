/*
 * Opens SDL_mixer's device with signed 16-bit samples in native byte order.
 */
#include "frontend/sdl/mix_format.h"

#include <SDL_mixer.h>

namespace frontend {

bool openMixer() {
    return Mix_OpenAudio(MixFormat::kRate, AUDIO_S16SYS, MixFormat::kChannels, MixFormat::kBufferSamples) == 0;
}

}  // namespace frontend
